/*
 * Builds one box mesh and one material up front and, in a frame that finds neither a box nor a
 * tagged player, makes an object that shows them at the player's start. Later boxes share the same
 * mesh and material.
 */
#include "app/VehiclePlaceholder.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "game/SpawnPoint.h"

namespace Kestrane::App {
namespace {

// About the size of the small car; the box sits on the ground below the spawn point.
constexpr glm::vec3 BoxSize{1.6f, 1.0f, 3.0f};
constexpr glm::vec4 BoxColor{0.95f, 0.45f, 0.1f, 1.0f};

// With several spawn points marked as the player's start, the first one the walk meets wins.
SpawnPoint* FindPlayerStart(Engine::Runtime& runtime) {
    for (Engine::GameObject* root : runtime.RootObjects()) {
        for (SpawnPoint* spawn : root->GetComponentsInChildren<SpawnPoint>()) {
            if (spawn->PlayerStart) return spawn;
        }
    }
    return nullptr;
}

}  // namespace

VehiclePlaceholder::VehiclePlaceholder()
    : _mesh(Engine::PrimitiveMeshes::Box(BoxSize)), _material(std::make_shared<Engine::Material>()) {
    _material->name = "VehiclePlaceholder";
    _material->color = BoxColor;
}

void VehiclePlaceholder::Refresh(Engine::Runtime& runtime) {
    // The box is tested first, so while it stands no search by tag is made.
    if (_box || runtime.FindWithTag("Player")) return;
    SpawnPoint* start = FindPlayerStart(runtime);
    // Nothing is remembered here, so the next frame looks again.
    if (!start) return;
    Engine::GameObject* box = runtime.CreateGameObject("VehiclePlaceholder");
    box->transform().SetPositionAndRotation(start->transform().Position(), start->transform().Rotation());
    box->AddComponent<Engine::MeshFilter>()->sharedMesh = _mesh;
    box->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(_material);
    _box = Engine::Ref<Engine::GameObject>(box);
}

}  // namespace Kestrane::App

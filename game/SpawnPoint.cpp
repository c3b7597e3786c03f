#include "game/SpawnPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "game/GameHub.h"
#include "game/GameManager.h"

namespace Kestrane {

void SpawnPoint::Start() {
    MeasureHalfExtent();
    if (IsObstructed() && !PlayerStart) return;
    _position = TransformCopy::Create(transform());
    _position->StartPosition = PlayerStart;
    Publish<Messages::SpawnPointMessage>(*this, _position);
}

void SpawnPoint::OnDestroy() {
    if (GameManager* manager = GameManager::Instance(); manager && _position)
        manager->ForgetSpawnPoint(_position);
}

void SpawnPoint::MeasureHalfExtent() {
    if (UseBox) {
        halfExtent = ExtentSize * ExtentScale;
        return;
    }
    Engine::Transform* parent = transform().Parent();
    auto* renderer = parent ? parent->gameObject().GetComponent<Engine::Renderer>() : nullptr;
    if (!renderer) return;
    // The height stays unscaled: the box reaches over the whole piece it stands on.
    glm::vec3 size = renderer->WorldBounds().Size();
    halfExtent = glm::vec3(size.x * ExtentScale, size.y, size.z * ExtentScale);
}

bool SpawnPoint::IsObstructed() const {
    // A world without physics (some tests) has nothing that could stand in the way.
    Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Find(runtime());
    return physics && !physics->OverlapBox(transform().Position(), halfExtent * 0.5f).empty();
}

}  // namespace Kestrane

/*
 * Pays a vehicle once for passing a marker, and works out where the piece after an end marker
 * begins. A trigger contact goes through OnObjectEnter, which starts AddScore as a coroutine.
 */
#include "terrain/TrackPart.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/GameManager.h"
#include "terrain/TrackScoring.h"

namespace Kestrane::Terrain {

void TrackPart::Start() {
    LocalPos = transform().LocalPosition();
}

void TrackPart::OnTriggerEnter(Engine::Collider& other) {
    OnObjectEnter(other.gameObject());
}

glm::vec3 TrackPart::GetAdjustedPosition() const {
    if (PropType != Common::TerrainPropType::TrackEnd) return glm::vec3(0.0f);
    glm::vec3 position = transform().LocalPosition();
    glm::vec3 extents(0.0f);
    if (auto* renderer = gameObject().GetComponentInChildren<Engine::Renderer>()) {
        extents = renderer->WorldBounds().extents;
    }
    // Extents are half sizes, hence the doubling: a marker at x 10 with extents.x 3 gives 16.
    // Without a renderer the extents stay zero and the marker's own position is returned.
    return {position.x + 2.0f * extents.x, position.y, position.z};
}

void TrackPart::OnObjectEnter(const Engine::GameObject& other) {
    if (!_alive || !IsVehicle(other)) return;
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->GameState() != GameManager::GameStates::Running) return;
    // Cleared only once every check has passed, so a contact outside a run does not use up the
    // bonus.
    _alive = false;
    StartCoroutine(AddScore(Common::Score::Through));
}

Engine::Routine TrackPart::AddScore(int value) {
    AwardPoints(value, Common::Score::ScoreType::Through);
    co_await Engine::NextFrame{};
}

}  // namespace Kestrane::Terrain

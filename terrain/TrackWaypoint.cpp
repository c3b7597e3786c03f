#include "terrain/TrackWaypoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "game/GameManager.h"
#include "terrain/TrackGuid.h"
#include "terrain/TrackScoring.h"

namespace Kestrane::Terrain {

void TrackWaypoint::Start() {
    gameObject().SetName("TrackWaypoint-" + NewGuid(runtime()));
    if (auto* renderer = gameObject().GetComponentInChildren<Engine::Renderer>()) {
        _renderer = Engine::Ref<Engine::Renderer>(renderer);
    }
    _triggerEnabled = false;
}

void TrackWaypoint::Update() {
    const bool visible = _renderer && _renderer->IsVisible();
    if (visible != _triggerEnabled) _triggerEnabled = visible;
}

void TrackWaypoint::OnObjectEnter(const Engine::GameObject& other) {
    if (!_alive || !_triggerEnabled || !IsVehicle(other)) return;
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->GameState() != GameManager::GameStates::Running) return;
    _alive = false;
    StartCoroutine(AddScore(Common::Score::TrackScore));
    if (OnTrackWaypointReached.IsSet()) OnTrackWaypointReached.Invoke(gameObject().Name());
}

Engine::Routine TrackWaypoint::AddScore(int value) {
    AwardPoints(value, Common::Score::ScoreType::Waypoint);
    co_await Engine::NextFrame{};
}

}  // namespace Kestrane::Terrain

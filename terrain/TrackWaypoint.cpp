/*
 * Runs a gate that reacts to the vehicle only while its renderer is visible. Start gathers the
 * renderer, box collider and animations and leaves the gate dormant; Update wakes it or puts it
 * back to sleep as visibility changes. A valid entry disarms the gate, starts the score coroutine
 * and then reports the gate's name, by which TrackRoute advances.
 */
#include "terrain/TrackWaypoint.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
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
    if (auto* box = gameObject().GetComponent<Engine::BoxCollider>()) {
        _collider = Engine::Ref<Engine::BoxCollider>(box);
        box->SetEnabled(false);
    }
    _animations.clear();
    for (Engine::Animation* animation : gameObject().GetComponentsInChildren<Engine::Animation>()) {
        animation->Stop();
        _animations.emplace_back(animation);
    }
}

void TrackWaypoint::Update() {
    // Without a box collider the gate can never be entered, and its animations stay stopped.
    if (!_collider) return;
    const bool visible = _renderer && _renderer->IsVisible();
    // The collider's enabled state doubles as the memory of the last visibility, so animations are
    // touched only on a change.
    if (visible == _collider->Enabled()) return;
    _collider->SetEnabled(visible);
    for (auto& animation : _animations) {
        if (!animation) continue;
        if (!visible) {
            animation->Stop();
        } else if (!animation->IsPlaying()) {
            animation->Play();
        }
    }
}

bool TrackWaypoint::TriggerEnabled() const {
    return _collider && _collider->Enabled();
}

void TrackWaypoint::OnTriggerEnter(Engine::Collider& other) {
    OnObjectEnter(other.gameObject());
}

void TrackWaypoint::OnObjectEnter(const Engine::GameObject& other) {
    if (!_alive || !TriggerEnabled() || !IsVehicle(other)) return;
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->GameState() != GameManager::GameStates::Running) return;
    // Has to precede the event: a listener may switch this gate off and on again during the call,
    // and OnEnable's re-arming must be the last word.
    _alive = false;
    StartCoroutine(AddScore(Common::Score::TrackScore));
    if (OnTrackWaypointReached.IsSet()) OnTrackWaypointReached.Invoke(gameObject().Name());
}

Engine::Routine TrackWaypoint::AddScore(int value) {
    AwardPoints(value, Common::Score::ScoreType::Waypoint);
    co_await Engine::NextFrame{};
}

}  // namespace Kestrane::Terrain

#include "terrain/WrongWayPortTrigger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "game/Common.h"
#include "terrain/TrackScoring.h"
#include "terrain/WrongWayBlock.h"

namespace Kestrane::Terrain {
namespace {

/// Seconds between the vehicle leaving the sensor and the wall closing.
constexpr double CloseDelay = 0.2;
/// Room for the tags of what can pass the sensor (the car, its loose parts, props), made when the
/// piece arrives rather than when the car drives out.
constexpr size_t TagsExpected = 8;

}  // namespace

void WrongWayPortTrigger::Awake() {
    collidingTags.reserve(TagsExpected);
}

void WrongWayPortTrigger::Start() {
    if (auto* box = gameObject().GetComponent<Engine::BoxCollider>()) box->SetIsTrigger(true);
    running = true;
}

void WrongWayPortTrigger::OnTriggerExit(Engine::Collider& other) {
    OnObjectExit(other.gameObject());
}

void WrongWayPortTrigger::OnObjectExit(const Engine::GameObject& other) {
    if (std::find(collidingTags.begin(), collidingTags.end(), other.Tag()) != collidingTags.end()) return;
    if (IsLooseVehiclePart(other)) return;
    collidingTags.push_back(other.Tag());
    if (other.CompareTag(Common::TAG_PLAYER) && running) StartCoroutine(ChangeTrigger());
}

Engine::Routine WrongWayPortTrigger::ChangeTrigger() {
    running = false;
    co_await Engine::WaitForSeconds{CloseDelay};
    if (!WrongWayBlock) co_return;
    try {
        if (auto* wall = WrongWayBlock->GetComponentInChildren<Terrain::WrongWayBlock>()) wall->OnRemove();
    } catch (const std::exception& error) {
        runtime().Platform().CrashReporter().RecordException(error, "WrongWayPortTrigger.ChangeTrigger");
    }
}

}  // namespace Kestrane::Terrain

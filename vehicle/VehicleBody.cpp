/*
 * Part names arrive and leave by message, and every recorded removal updates the lamps and runs
 * the death check. killBody decides from the game state and the parts left, then unsubscribes,
 * sets the state to Dead, stops the wreck and tells the other components. Orbit finishes a second
 * later with the camera, the UI and the end reason, and switches the vehicle off.
 */
#include "vehicle/VehicleBody.h"

#include <algorithm>
#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "game/Common.h"
#include "game/GameHub.h"
#include "game/GameManager.h"
#include "game/TransformCopy.h"

using Kestrane::GameManager;
using Kestrane::Publish;
using GameStates = GameManager::GameStates;
namespace Messages = Kestrane::Messages;
namespace Common = Kestrane::Common;

void VehicleBody::Start() {
    registerToken.Subscribe<Messages::BodyPartMessageRegister>(
        [this](const Messages::BodyPartMessageRegister& message) {
            bodyParts.push_back(message.Content);
            // This count does not go down when a part breaks off; it is the full size that the
            // remaining parts are measured against.
            bodyPartsCount += 1;
        });
    removeToken.Subscribe<Messages::BodyPartMessageRemove>(
        [this](const Messages::BodyPartMessageRemove& message) { RemovePart(message); });
}

void VehicleBody::RemovePart(const Messages::BodyPartMessageRemove& message) {
    bool deathCheck = false;
    if (message.Content == Common::MESSAGE_ALL) {
        // No single part is recorded here; the flag alone makes killBody go through whatever the
        // state and the number of parts.
        _forceKill = true;
        deathCheck = true;
    } else if (bodyLock.try_lock_for(std::chrono::milliseconds(bodyLockTimeout))) {
        // If the lock is not obtained in time, the removal is not recorded and no death check
        // follows.
        if (auto found = std::find(bodyParts.begin(), bodyParts.end(), message.Content);
            found != bodyParts.end())
            bodyParts.erase(found);
        removedBodyParts.push_back(message.Content);
        bodyLock.unlock();
        deathCheck = true;
    }
    if (!removedBodyParts.empty()) {
        Publish<Messages::WarningLightMessage>(*this, Common::WarningLightType::Warning);
        // Integer division: with 10 parts the limit is 3, so Critical lights once 8 removals leave
        // 2.
        if (bodyPartsCount - static_cast<int>(removedBodyParts.size()) < bodyPartsCount / 3)
            Publish<Messages::WarningLightMessage>(*this, Common::WarningLightType::Critical);
    }
    if (deathCheck) killBody();
}

bool VehicleBody::TooFewPartsLeft() const {
    // Float division keeps the fraction: of 10 parts the limit is 3.33, so 3 left are too few and
    // 4 are enough. An empty list counts as too few, even if nothing ever registered.
    return bodyParts.empty() ||
           static_cast<float>(bodyPartsCount) / 3.0f > static_cast<float>(bodyParts.size());
}

void VehicleBody::killBody() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    // Kept from before the switch to Dead, because the wreck's handling and the choice of message
    // below depend on how the run stood.
    const GameStates old = manager->GameState();
    bool dies = (TooFewPartsLeft() && old == GameStates::Running) || old == GameStates::Water ||
                old == GameStates::GameRestart || _forceKill;
    if (!dies) return;

    runtime().Platform().Analytics().LogEvent(Common::Analytics::KillBody,
                                              {{"reason", std::string(GameManager::StateName(old))}});
    // Unsubscribed before the kill messages go out, so parts that break off in response do not
    // bring the death check back in here.
    registerToken.Reset();
    removeToken.Reset();
    manager->SetGameState(GameStates::Dead);

    Engine::GameObject* orbit = runtime().CreateGameObject("deadplayer");
    if (Engine::Transform* parent = transform().Parent()) orbit->transform().SetPosition(parent->Position());
    toOrbit = Engine::Ref<Engine::GameObject>(orbit);

    // The wreck stops where it is, except in water, where it sinks.
    Engine::GameObject* player = GameManager::FindPlayerCar(runtime());
    if (auto* body = player ? player->GetComponent<Engine::Rigidbody>() : nullptr;
        body && old != GameStates::Water) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }

    // Too few parts outranks water. A forced kill while running with enough parts left matches
    // neither branch and sends PlayerDead alone.
    if (old == GameStates::GameRestart || TooFewPartsLeft()) {
        Publish<Messages::BodyPartKillMessage>(*this, Common::BodyPartKillType::ForceKillNoMessage);
    } else if (old == GameStates::Water) {
        Publish<Messages::BodyPartKillMessage>(*this, Common::BodyPartKillType::ForceKillDontBreak);
    }
    Publish<Messages::BodyPartKillMessage>(*this, Common::BodyPartKillType::PlayerDead);
    StartCoroutine(Orbit());
}

Engine::Routine VehicleBody::Orbit() {
    co_await Engine::WaitForSeconds{1};
    Engine::GameObject* orbit = toOrbit.Get();
    Publish<Messages::CameraMessage>(*this, orbit ? orbit->Name() : std::string("deadplayer"));
    if (orbit)
        Publish<Messages::UIMessageWithBody>(
            *this, Messages::UIMessageBody(Kestrane::TransformCopy::Create(orbit->transform())));
    // A wreck: no other end named the run.
    if (GameManager* manager = GameManager::Instance()) manager->SessionStats.SetReasonOnce("random");
    if (Engine::Transform* parent = transform().Parent()) parent->gameObject().SetActive(false);
}

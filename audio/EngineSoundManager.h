#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "messenger/IGameMessageHandler.h"

namespace Kestrane::Vehicle {

class VehicleController;

/// The engine's sound on the player's vehicle: the start sound when the handbrake comes off, then
/// the rolling loop with its pitch following the speed, silence during a pause, and once the run
/// ends the stop sound, handed to the shared effect player.
class EngineSoundManager
    : public Engine::Component,
      public GameMessenger::Interfaces::IGameMessageHandler<Messages::ButtonEventMessage> {
public:
    std::shared_ptr<Engine::AudioClip> Starting;
    std::shared_ptr<Engine::AudioClip> Rolling;
    std::shared_ptr<Engine::AudioClip> Stopping;
    float FlatoutSpeed = 20.0f;  // km/h at which the rolling pitch is 1 above MinPitch
    float MinPitch = 0.7f;       // rolling pitch at standstill
    float PitchSpeed = 0.05f;    // fraction of the way to the target pitch covered each frame

    static void Fields(Engine::FieldList<EngineSoundManager> f) {
        f("Starting", &EngineSoundManager::Starting);
        f("Rolling", &EngineSoundManager::Rolling);
        f("Stopping", &EngineSoundManager::Stopping);
        f("FlatoutSpeed", &EngineSoundManager::FlatoutSpeed);
        f("MinPitch", &EngineSoundManager::MinPitch);
        f("PitchSpeed", &EngineSoundManager::PitchSpeed);
    }

    void handleGameMessage(const Messages::ButtonEventMessage& message) override;

    void Start() override;
    void Update() override;

private:
    void SendStopSoundOnce();

    Engine::Ref<Engine::AudioSource> _audioSource;
    Engine::Ref<VehicleController> _vehicle;
    bool _deadSoundSend = false;
    Subscription token;  // released when the sound manager goes
};

}  // namespace Kestrane::Vehicle

/*
 * Drives the vehicle's engine sound as a small state machine whose state is mostly the source's
 * current clip. Start caches the source and vehicle and subscribes to button messages. Update then
 * moves from Starting to Rolling and bends the pitch, while a Pause button or the Dead state stops
 * the source.
 */
#include "audio/EngineSoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::Vehicle {

using States = GameManager::GameStates;

void EngineSoundManager::Start() {
    _audioSource = Engine::Ref<Engine::AudioSource>(gameObject().GetComponent<Engine::AudioSource>());
    _vehicle = Engine::Ref<VehicleController>(gameObject().GetComponent<VehicleController>());
    token.Subscribe<Messages::ButtonEventMessage>(this);
}

void EngineSoundManager::handleGameMessage(const Messages::ButtonEventMessage& message) {
    if (message.Content == Common::ButtonType::Pause && _audioSource) _audioSource->Stop();
}

void EngineSoundManager::SendStopSoundOnce() {
    // Update tests this flag each frame while the state is Dead, so setting it keeps the stop
    // sound from being published again.
    _deadSoundSend = true;
    if (_audioSource->isPlaying()) _audioSource->Stop();
    AudioSourceMessageBody body{Common::AudioSourceMessageType::None, Stopping};
    Kestrane::Publish<AudioSourceMessage>(*this, body);
}

void EngineSoundManager::Update() {
    GameManager* manager = GameManager::Instance();
    Engine::AudioSource* source = _audioSource.Get();
    VehicleController* vehicle = _vehicle.Get();
    if (!manager || !source || !vehicle) return;
    const States state = manager->GameState();
    if (state == States::Dead && !_deadSoundSend) SendStopSoundOnce();
    if (!vehicle->Handbrake() && (source->clip == Stopping || !source->clip)) {
        source->clip = Starting;
        source->Play();
        source->pitch = 1.0f;
    }
    // A source stopped by Pause also restarts here, with Rolling, even if Starting was cut short.
    if (!vehicle->Handbrake() && !source->isPlaying() && state == States::Running) {
        source->clip = Rolling;
        source->Play();
    }
    if (source->clip == Rolling && state == States::Running) {
        // With the defaults, 10 km/h gives a target of 0.7 + 10 / 20 = 1.2; from pitch 1.0, one
        // frame covers 0.05 of the gap and reaches 1.01.
        const float target = MinPitch + std::abs(vehicle->Speed()) / FlatoutSpeed;
        source->pitch += (target - source->pitch) * std::clamp(PitchSpeed, 0.0f, 1.0f);
    }
}

}  // namespace Kestrane::Vehicle

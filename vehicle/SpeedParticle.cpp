/*
 * Switches one particle effect on and off in answer to game messages. Start finds the effect and
 * subscribes, and both handlers go through SetPlaying, where failures are caught and reported.
 */
#include "vehicle/SpeedParticle.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/render/ParticleSystem.h"

namespace Kestrane::Vehicle {

void SpeedParticle::Start() {
    particle = Engine::Ref<Engine::ParticleSystem>(gameObject().GetComponent<Engine::ParticleSystem>());
    // The effect may already be playing when the scene starts, so it is silenced until a boost
    // arrives.
    if (particle) particle->Stop();
    powerUpToken.Subscribe<Messages::PowerUpMessage>(this);
    killToken.Subscribe<Messages::BodyPartKillMessage>(this);
}

void SpeedParticle::handleGameMessage(const Messages::PowerUpMessage& message) {
    if (!alive) return;
    if (message.Content.Type == Common::PowerUpType::BoostEnd) SetPlaying(false);
    if (message.Content.Type == Common::PowerUpType::Boost) SetPlaying(true);
}

void SpeedParticle::handleGameMessage(const Messages::BodyPartKillMessage& message) {
    if (!alive || message.Content != Common::BodyPartKillType::PlayerDead) return;
    // Cleared for good, so a boost message that comes after the death cannot light the flames
    // again.
    alive = false;
    SetPlaying(false);
}

void SpeedParticle::SetPlaying(bool playing) {
    try {
        Engine::ParticleSystem* effect = particle.Get();
        // Thrown inside the try so that a missing effect takes the same reporting path as a
        // failing one.
        if (!effect) throw std::runtime_error("SpeedParticle: no particle system on " + gameObject().Name());
        if (playing) {
            effect->Play();
        } else {
            effect->Stop();
        }
    } catch (const std::exception& error) {
        if (runtime().HasPlatform())
            runtime().Platform().CrashReporter().RecordException(error, "SpeedParticle");
    }
}

}  // namespace Kestrane::Vehicle

/*
 * Runs a wheel's dust from the vehicle's speed and ground contact. The speed and ground handlers
 * only store the latest state; Update reads it each frame and starts, adjusts or stops the
 * particle system. Once a PlayerDead message clears alive, those handlers and Update change
 * nothing more.
 */
#include "vehicle/WheelParticle.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void WheelParticle::Start() {
    particle = Engine::Ref<Engine::ParticleSystem>(gameObject().GetComponent<Engine::ParticleSystem>());
    if (particle) particle->Stop();
    _token.Subscribe<Kestrane::Messages::SpeedMessage>(this);
    _wheelToken.Subscribe<Kestrane::Messages::WheelsOffGroundMessage>(this);
}

void WheelParticle::Update() {
    Engine::ParticleSystem* dust = particle.Get();
    if (!alive || !dust) return;
    // The cast drops the fraction, so Speed must reach 2: at 2 km/h it is 1.4 and no dust flows,
    // at 3 km/h it is 2.1 and it does.
    if (IsGrounded && static_cast<int>(Speed) > 1 && Speed < MaxSpeed) {
        if (dust->IsPlaying()) {
            dust->startSpeed = Speed;
        } else {
            dust->Play();
        }
    } else {
        dust->Stop();
    }
}

void WheelParticle::handleGameMessage(const Kestrane::Messages::SpeedMessage& message) {
    if (alive) Speed = static_cast<float>(message.Content) * SpeedShare;
}

void WheelParticle::handleGameMessage(const Kestrane::Messages::WheelsOffGroundMessage& message) {
    using Kestrane::Common::WheelOffGround;
    if (alive)
        IsGrounded = message.Content.messageType != WheelOffGround::RearStart &&
                     message.Content.messageType != WheelOffGround::AllStart;
}

void WheelParticle::handleGameMessage(const Kestrane::Messages::BodyPartKillMessage& message) {
    if (message.Content != Kestrane::Common::BodyPartKillType::PlayerDead) return;
    alive = false;
    if (particle) particle->Stop();
}

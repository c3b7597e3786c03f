/*
 * Turns ramp messages into a forward push. A message only sets or clears Boosting; each physics
 * step then chooses between Push, which spends the reservoir and keeps flames and sound going, and
 * Idle, which stops them and fills the reservoir. Update refills at frame rate, which matters only
 * while pushing, since Idle sets the reservoir to its maximum anyway.
 */
#include "vehicle/Booster.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

void Booster::Fields(Engine::FieldList<Booster> f) {
    f("AllowBoost", &Booster::AllowBoost);
    f("_maxBoost", &Booster::_maxBoost);
    f("_boostRegen", &Booster::_boostRegen);
    f("_boostForce", &Booster::_boostForce);
    f("BoostParticles", &Booster::BoostParticles);
    f("BoostAudioClip", &Booster::BoostAudioClip);
    f("BoostAudioSource", &Booster::BoostAudioSource);
}

void Booster::SetBoost(float seconds) {
    // std::clamp needs ordered bounds, so _maxBoost must not be negative here.
    _boost = std::clamp(seconds, 0.0f, _maxBoost);
}

void Booster::SetBoostRegen(float perSecond) {
    _boostRegen = std::clamp(perSecond, 0.0f, 1.0f);
}

void Booster::Start() {
    if (BoostAudioClip && BoostAudioSource) BoostAudioSource->clip = BoostAudioClip;
    // The reservoir is not a declared field, so it is filled from the configured maximum here.
    _boost = _maxBoost;
    _rigidBody = Engine::Ref<Engine::Rigidbody>(gameObject().GetComponent<Engine::Rigidbody>());
    _boostToken.Subscribe<Kestrane::Messages::BoostMessage>(this);
}

void Booster::handleGameMessage(const Kestrane::Messages::BoostMessage& message) {
    if (message.Content == Kestrane::Common::BoostType::BoostStart) {
        Boosting = true;
    } else if (message.Content == Kestrane::Common::BoostType::BoostEnd) {
        Boosting = false;
        _boost = _maxBoost;
    }
}

void Booster::Update() {
    if (AllowBoost) _boost = std::min(_boost + runtime().Time().DeltaTime() * _boostRegen, _maxBoost);
}

void Booster::FixedUpdate() {
    Engine::Rigidbody* body = _rigidBody.Get();
    // The cut-off is 0.1 s, not zero. At the default values the net drain is 1 - 0.2 = 0.8 per
    // second, so a full 10 s lasts about 9.9 / 0.8 = 12.4 s.
    if (Boosting && AllowBoost && _boost > 0.1f && body) {
        Push(*body);
    } else {
        Idle();
    }
}

void Booster::Push(Engine::Rigidbody& body) {
    body.AddForce(transform().Forward() * _boostForce);
    _boost = std::max(_boost - runtime().Time().FixedDeltaTime(), 0.0f);
    // The first flame stands for the whole list, so a running effect is not started again on each
    // step.
    if (!BoostParticles.empty() && BoostParticles.front() && !BoostParticles.front()->IsPlaying()) {
        for (auto& flame : BoostParticles)
            if (flame) flame->Play();
    }
    if (Engine::AudioSource* sound = BoostAudioSource.Get(); sound && !sound->isPlaying()) sound->Play();
}

void Booster::Idle() {
    if (!BoostParticles.empty() && BoostParticles.front() && BoostParticles.front()->IsPlaying()) {
        for (auto& flame : BoostParticles)
            if (flame) flame->Stop();
    }
    if (Engine::AudioSource* sound = BoostAudioSource.Get(); sound && sound->isPlaying()) sound->Stop();
    // Clearing the flag means that a boost which ran dry needs a new BoostStart before it pushes
    // again.
    Boosting = false;
    _boost = _maxBoost;
}

/*
 * Collects the emitters below the ramp once at the start, then replays them all with one sound for
 * each accepted entry. The flag canTrigger passes from the trigger handler to the coroutine, which
 * gives it back after a second.
 */
#include "terrain/RampParticleTrigger.h"

#include "audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameHub.h"
#include "game/Messages.h"

void RampParticleTrigger::Start() {
    for (Engine::ParticleSystem* emitter : gameObject().GetComponentsInChildren<Engine::ParticleSystem>())
        particleSystems.emplace_back(emitter);
}

void RampParticleTrigger::OnTriggerEnter(Engine::Collider&) {
    if (!canTrigger) return;
    canTrigger = false;
    StartCoroutine(ShootParticles());
}

Engine::Routine RampParticleTrigger::ShootParticles() {
    if (auto* audio = AudioManager::Instance(); audio && audio->RampParticles) {
        Kestrane::AudioSourceMessageBody body;
        body.audioClip = audio->RampParticles;
        Kestrane::Publish<Kestrane::AudioSourceMessage>(*this, std::move(body));
    }
    for (auto& emitter : particleSystems) {
        if (!emitter) continue;
        // Stopping first makes an emitter that is still playing begin its burst again.
        emitter->Stop();
        emitter->Play();
    }
    co_await Engine::WaitForSeconds{1};
    canTrigger = true;
}

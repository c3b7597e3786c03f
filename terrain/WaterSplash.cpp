/*
 * Restarts the splash's particle emitters and schedules the removal of its object.
 */
#include "terrain/WaterSplash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"

void WaterSplash::Start() {
    for (Engine::ParticleSystem* emitter : gameObject().GetComponentsInChildren<Engine::ParticleSystem>()) {
        // Stopping first makes an emitter that is already playing begin again.
        emitter->Stop();
        emitter->Play();
    }
    StartCoroutine(Remove(LifeSeconds));
}

Engine::Routine WaterSplash::Remove(float delta) {
    co_await Engine::WaitForSeconds{delta};
    runtime().Destroy(&gameObject());
}

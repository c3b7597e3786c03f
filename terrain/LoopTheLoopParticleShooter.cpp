/*
 * Collects the emitters of its direct children once at start, then restarts them whenever a
 * completed loop is announced.
 */
#include "terrain/LoopTheLoopParticleShooter.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"

using Kestrane::Common::RampLoopType;

void LoopTheLoopParticleShooter::Start() {
    token.Subscribe<LoopTheLoopTriggerMessage>(this);
    // An exception from one child is recorded and the walk goes on, so the later children still
    // get their turn.
    for (Engine::Transform* child : transform().Children()) {
        try {
            if (auto* emitter = child->gameObject().GetComponent<Engine::ParticleSystem>())
                particleSystems.emplace_back(emitter);
        } catch (const std::exception& error) {
            runtime().Platform().CrashReporter().RecordException(error, "LoopTheLoopParticleShooter");
        }
    }
}

void LoopTheLoopParticleShooter::handleGameMessage(const LoopTheLoopTriggerMessage& message) {
    if (message.Content != RampLoopType::LoopComplete) return;
    for (auto& emitter : particleSystems) {
        // An emitter destroyed since Start reads as null.
        if (!emitter) continue;
        emitter->Stop();
        emitter->Play();
    }
}

#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class ParticleSystem;
}

/// A burst of sparkles and the ramp sound when anything enters the volume, at most once a second.
class RampParticleTrigger : public Engine::Component {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;

    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    Engine::Routine ShootParticles();
    bool CanTrigger() const { return canTrigger; }

private:
    bool canTrigger = true;
    std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems;
};

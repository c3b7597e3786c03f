#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "game/Subscription.h"

namespace Engine {
class ParticleSystem;
}

/// A burst from each of its children's emitters when a loop is completed.
class LoopTheLoopParticleShooter : public Engine::Component {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;

    void handleGameMessage(const LoopTheLoopTriggerMessage& message);
    void Start() override;

private:
    Kestrane::Subscription token;
    std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "game/Subscription.h"

namespace Engine {
class ParticleSystem;
}

namespace Kestrane::Vehicle {

/// The flames behind the vehicle while the speed boost is on: a boost pickup starts them, the
/// boost's end stops them, and so does the vehicle's death, for good.
class SpeedParticle : public Engine::Component {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;
    bool alive = true;

    static void Fields(Engine::FieldList<SpeedParticle>) {}

    void Start() override;
    void handleGameMessage(const Messages::PowerUpMessage& message);
    void handleGameMessage(const Messages::BodyPartKillMessage& message);

private:
    /// Starts or stops the effect; a failure is reported and the run goes on.
    void SetPlaying(bool playing);

    Engine::Ref<Engine::ParticleSystem> particle;
    Subscription powerUpToken;
    Subscription killToken;
};

}  // namespace Kestrane::Vehicle

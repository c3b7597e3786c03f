#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "game/Subscription.h"

namespace Engine {
class ParticleSystem;
}

/// Dust from a wheel: it flows while the rear wheels touch the ground and the vehicle goes between
/// about 3 and 71 km/h, its particles leaving at 0.7 times the vehicle's speed. A wheel that comes
/// off stops its dust for good (the break handling tells it directly).
class WheelParticle : public Engine::Component {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static constexpr float SpeedShare = 0.7f;  // of the vehicle's km/h

    bool alive = true;
    float Speed = 0;         // SpeedShare x the vehicle's speed, km/h
    bool IsGrounded = true;  // the rear wheels touch the ground
    float MaxSpeed = 50;     // Speed at and above which the dust stops

    static void Fields(Engine::FieldList<WheelParticle> f) { f("MaxSpeed", &WheelParticle::MaxSpeed); }

    void Start() override;
    void Update() override;
    void handleGameMessage(const Kestrane::Messages::SpeedMessage& message);
    void handleGameMessage(const Kestrane::Messages::WheelsOffGroundMessage& message);
    /// Not subscribed: the break handling calls it when the wheel comes off (PlayerDead).
    void handleGameMessage(const Kestrane::Messages::BodyPartKillMessage& message);

private:
    Engine::Ref<Engine::ParticleSystem> particle;
    Kestrane::Subscription _token;
    Kestrane::Subscription _wheelToken;
};

#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "game/Common.h"

namespace Engine {
class Rigidbody;
}

namespace Kestrane::Vehicle {

/// The vehicle's wheel configuration and what the physics step learns from it: the axles (front
/// first, rear last), optional anti-roll forces, which axles are lost, and which wheels are off the
/// ground (published as WheelsOffGroundMessage whenever that changes). Fewer than two axles left
/// ends the vehicle.
class AntiRollBar : public Engine::Component {
public:
    struct Axle {
        Engine::Ref<Engine::WheelCollider> wheelLeft;
        Engine::Ref<Engine::WheelCollider> wheelRight;
        float antiRollForce = 5000;                   // N per unit of travel difference
        bool Alive = true;                            // cleared for good once both wheels are torn off
        bool Motor = false;                           // driven
        bool Steering = false;                        // steers
        Engine::WheelFrictionCurve ForwardFriction;   // the left wheel's, copied on start
        Engine::WheelFrictionCurve SidewaysFriction;  // the left wheel's, copied on start

        static void Fields(Engine::FieldList<Axle> f) {
            f("wheelLeft", &Axle::wheelLeft);
            f("wheelRight", &Axle::wheelRight);
            f("antiRollForce", &Axle::antiRollForce);
            f("Alive", &Axle::Alive);
            f("Motor", &Axle::Motor);
            f("Steering", &Axle::Steering);
        }
    };

    std::vector<Axle> axles;
    bool UseAxleForces = false;
    Common::WheelOffGround lastWheelState = Common::WheelOffGround::None;

    static void Fields(Engine::FieldList<AntiRollBar> f) {
        f("axles", &AntiRollBar::axles);
        f("UseAxleForces", &AntiRollBar::UseAxleForces);
    }

    AntiRollBar() = default;
    AntiRollBar(const AntiRollBar& other)
        : Engine::Component(other), axles(other.axles), UseAxleForces(other.UseAxleForces) {}

    /// A wheel is attached while its object still has a parent (breaking parts unparent it).
    static bool IsAttached(const Engine::WheelCollider* wheel);

    void Start() override;
    void FixedUpdate() override;

private:
    void ApplyAntiRoll(const Axle& axle);
    void PublishWheelState();

    Engine::Ref<Engine::Rigidbody> _carRigidBody;
};

}  // namespace Kestrane::Vehicle

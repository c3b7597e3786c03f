#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"

namespace Engine {

/// What a wheel carries from one physics step to the next (WheelSolver moves it).
struct WheelState {
    float angularVelocity = 0.0f;  // rad/s, positive rolling forward
    float spinAngle = 0.0f;        // degrees, for the model's pose
    float compression = 0.0f;      // m, 0 when fully extended
    float sprungMass = 0.0f;       // kg
    float stickySideTime = 0.0f;   // seconds the contact has stood still sideways
    bool grounded = false;
    WheelHit hit;
    float substepSpeedThreshold = 5.0f;  // m/s
    int substepsBelow = 3;
    int substepsAbove = 1;
    // The inputs as the last step saw them: a change wakes a sleeping chassis.
    float seenMotorTorque = 0.0f;
    float seenBrakeTorque = 0.0f;
    float seenSteerAngle = 0.0f;
};

/// A wheel with a suspension and tyres, on the nearest Rigidbody among its object's ancestors
/// (the chassis). The object's origin (plus `center`) is the wheel centre at full compression; the
/// wheel hangs up to `suspensionDistance` below it along the object's down axis and rolls along the
/// object's forward axis turned by the steer angle. Before each physics step the wheel looks for the
/// ground under it, then pushes the chassis with its suspension and tyre forces at the force
/// application point, and turns with its motor, brake and the ground's drag (see WheelSolver).
///
/// Units: metres, kilograms, newtons, newton-metres, degrees. Read values (rpm, ground hit, pose)
/// are those of the last physics step. A disabled wheel, or one that no longer sits under a body,
/// does nothing and is not grounded.
class WheelCollider : public Component {
public:
    float mass = 20.0f;               // of the wheel, kg: with the radius it sets the spin inertia
    float radius = 0.5f;              // m
    float wheelDampingRate = 0.25f;   // spin damping, N m s/rad
    float suspensionDistance = 0.3f;  // the suspension's travel, m
    /// How far above the base of the wheel at rest (along the chassis up) the forces act, m. Near
    /// the centre of mass's height the body rolls and pitches less.
    float forceAppPointDistance = 0.0f;
    glm::vec3 center{0.0f};  // the wheel centre at full compression, in the object's space
    JointSpring suspensionSpring{35000.0f, 4500.0f, 0.5f};
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

    static void Fields(FieldList<WheelCollider> f) {
        f("mass", &WheelCollider::mass);
        f("radius", &WheelCollider::radius);
        f("wheelDampingRate", &WheelCollider::wheelDampingRate);
        f("suspensionDistance", &WheelCollider::suspensionDistance);
        f("forceAppPointDistance", &WheelCollider::forceAppPointDistance);
        f("center", &WheelCollider::center);
        f("suspensionSpring", &WheelCollider::suspensionSpring);
        f("forwardFriction", &WheelCollider::forwardFriction);
        f("sidewaysFriction", &WheelCollider::sidewaysFriction);
    }

    /// Drive torque on the axle, N m; positive drives forward.
    float MotorTorque() const { return _motorTorque; }
    void SetMotorTorque(float torque);
    /// Brake torque, N m; negative values count as 0.
    float BrakeTorque() const { return _brakeTorque; }
    void SetBrakeTorque(float torque);
    /// Degrees about the object's up axis; positive turns right.
    float SteerAngle() const { return _steerAngle; }
    void SetSteerAngle(float degrees);
    /// Revolutions per minute, positive rolling forward.
    float Rpm() const;
    /// rad/s, positive rolling forward.
    float AngularVelocity() const { return _state.angularVelocity; }
    /// The spin inertia, kg m^2 (a uniform disc).
    float Inertia() const;
    /// The wheel touched the ground in the last physics step.
    bool IsGrounded() const { return _state.grounded; }
    /// The part of the chassis mass this wheel carries, kg (shares the centre of mass balances).
    float SprungMass() const { return _state.sprungMass; }
    /// How far the wheel hangs below full compression, m: 0 bottomed out, suspensionDistance at
    /// full extension (and in the air).
    float Extension() const { return suspensionDistance - _state.compression; }

    /// The ground contact of the last physics step; false (and `hit` untouched) when in the air.
    bool GetGroundHit(WheelHit& hit) const;
    /// The world pose of the wheel model: the centre where the suspension holds it, turned by the
    /// steer angle and by the wheel's spin about its axle.
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
    /// How many sub-steps the vehicle's wheels take per physics step: `stepsBelow` while the chassis
    /// moves forward slower than `speedThreshold` (m/s), `stepsAbove` otherwise. Settings of one
    /// vehicle's wheels apply to all of them (the first wheel's count).
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class WheelSolver;
    friend class WheelSystem;
    void LeaveGround();
    /// True when the motor, brake or steering changed since the last call, or the wheel came into
    /// play since: a sleeping body must wake to look for the ground under it.
    bool TakeInputChange();

    float _motorTorque = 0.0f;
    float _brakeTorque = 0.0f;
    float _steerAngle = 0.0f;
    bool _cameIntoPlay = false;
    WheelState _state;
};

}  // namespace Engine

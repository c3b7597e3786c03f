#pragma once

#include "engine/physics/WheelFrictionCurve.h"

namespace Engine::WheelModel {

/// The slip ratio along the rolling direction: (vx - spin x radius) over a speed floor, in -1..1.
/// While a motor or brake torque acts the floor is small (0.1 m/s) so that a locked or a spinning
/// wheel reads close to +-1 at once; a free wheel uses at least 4 m/s, which keeps the slow rolling
/// of a coasting car from oscillating. `forwardSpeed` is the contact speed along the rolling
/// direction (m/s), `rimSpeed` the spin times the radius (m/s).
float ForwardSlip(float forwardSpeed, float rimSpeed, bool torqueApplied);

/// The slip angle in radians: atan(vy / (|vx| + 1 m/s)). Positive when the contact slides toward
/// the wheel's right.
float SidewaysSlip(float forwardSpeed, float sidewaysSpeed);

/// The tyre's grip force along one axis for `slip`, newtons: it opposes the slip.
float GripForce(const WheelFrictionCurve& curve, float slip, float load);

/// A forward and a sideways tyre force (newtons) limited together: each may reach its curve's peak
/// grip times the load alone, but not both at once (the friction ellipse).
struct TyreForce {
    float forward = 0.0f;
    float sideways = 0.0f;
};
TyreForce LimitToFrictionEllipse(TyreForce force, const WheelFrictionCurve& forwardCurve,
                                 const WheelFrictionCurve& sidewaysCurve, float load);

/// What the suspension spring needs to know at one instant.
struct SuspensionState {
    float compression = 0.0f;       // metres from full extension (0) to full compression (travel)
    float compressionSpeed = 0.0f;  // metres per second, positive while compressing
    float travel = 0.3f;            // the suspension distance, metres
    float spring = 35000.0f;        // N/m
    float damper = 4500.0f;         // N s/m
    float targetPosition = 0.5f;    // 0 fully extended .. 1 fully compressed
    /// The weight this wheel carries: sprung mass x gravity x how much the wheel's down axis points
    /// along gravity (0 when lying on its side). Newtons.
    float preload = 0.0f;
};

/// The force along the suspension axis, newtons, never pulling the wheel toward the ground.
/// The preload carries the weight at the target position whatever the spring rate, so a car rests
/// at targetPosition and the spring rate only sets how stiff the ride is.
float SuspensionForce(const SuspensionState& state);

/// What turns a wheel during one sub-step.
struct SpinInput {
    float angularVelocity = 0.0f;  // rad/s, positive when rolling forward
    float deltaTime = 0.0f;        // seconds
    float inertia = 2.5f;          // kg m^2
    float dampingRate = 0.25f;     // N m s/rad
    float motorTorque = 0.0f;      // N m, signed
    float brakeTorque = 0.0f;      // N m, >= 0
    float tyreTorque = 0.0f;       // N m: the ground's reaction on the tyre (-tyre force x radius)
    /// The spin at which the tyre would roll without slipping (forward speed / radius); the
    /// ground's reaction never pushes the wheel past it within one sub-step. Ignored in the air.
    float rollingAngularVelocity = 0.0f;
    bool grounded = false;
};

/// The spin after one sub-step. The brake slows the wheel but never turns it backwards: a wheel
/// the brake can hold stays locked at 0, and a motor stronger than the brake still turns it.
/// The damping is implicit, so it is stable for any step.
float IntegrateSpin(const SpinInput& input);

/// How many sub-steps a vehicle's wheels take per physics step at `forwardSpeed` (m/s).
int SubstepCount(float forwardSpeed, float speedThreshold, int stepsBelow, int stepsAbove);

}  // namespace Engine::WheelModel

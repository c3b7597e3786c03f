#include "engine/physics/WheelModel.h"

#include <algorithm>
#include <cmath>

namespace Engine::WheelModel {

namespace {

constexpr float TorqueSpeedFloor = 0.1f;  // m/s added to the slip denominator while torque acts
constexpr float FreeSpeedFloor = 4.0f;    // m/s: the least slip denominator of a free wheel
constexpr float SideSpeedFloor = 1.0f;    // m/s added to the forward speed of the slip angle

float Sign(float value) {
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}

/// One axis's share of its grip limit; 0 for an axis without grip (its force is 0 then too).
float ShareOfGrip(float force, const WheelFrictionCurve& curve, float load) {
    const float limit = curve.PeakGrip() * load;
    return limit > 0.0f ? force / limit : 0.0f;
}

}  // namespace

float ForwardSlip(float forwardSpeed, float rimSpeed, bool torqueApplied) {
    const float fastest = std::max(std::fabs(forwardSpeed), std::fabs(rimSpeed));
    const float denominator = torqueApplied ? fastest + TorqueSpeedFloor : std::max(fastest, FreeSpeedFloor);
    return (forwardSpeed - rimSpeed) / denominator;
}

float SidewaysSlip(float forwardSpeed, float sidewaysSpeed) {
    return std::atan(sidewaysSpeed / (std::fabs(forwardSpeed) + SideSpeedFloor));
}

float GripForce(const WheelFrictionCurve& curve, float slip, float load) {
    return -Sign(slip) * curve.Evaluate(slip) * std::max(curve.stiffness, 0.0f) * std::max(load, 0.0f);
}

TyreForce LimitToFrictionEllipse(TyreForce force, const WheelFrictionCurve& forwardCurve,
                                 const WheelFrictionCurve& sidewaysCurve, float load) {
    const float a = ShareOfGrip(force.forward, forwardCurve, load);
    const float b = ShareOfGrip(force.sideways, sidewaysCurve, load);
    const float combined = a * a + b * b;
    if (combined > 1.0f) {
        const float scale = 1.0f / std::sqrt(combined);
        force.forward *= scale;
        force.sideways *= scale;
    }
    return force;
}

float SuspensionForce(const SuspensionState& state) {
    const float jounce = state.compression - state.targetPosition * state.travel;
    const float springForce = std::max(0.0f, state.preload + state.spring * jounce);
    // A fast extension could make the damper pull the wheel down: the ground cannot pull.
    return std::max(0.0f, springForce + state.damper * state.compressionSpeed);
}

float IntegrateSpin(const SpinInput& input) {
    const float dt = input.deltaTime;
    const float inertia = std::max(input.inertia, 1e-6f);
    float spin = input.angularVelocity + dt * input.motorTorque / inertia;
    if (input.grounded) {
        const float roll = input.rollingAngularVelocity;
        const float afterTyre = spin + dt * input.tyreTorque / inertia;
        // The ground drags the spin toward rolling; a stiff tyre would overshoot it in one step.
        spin = (spin - roll) * (afterTyre - roll) < 0.0f ? roll : afterTyre;
    }
    const float brakeChange = dt * std::max(input.brakeTorque, 0.0f) / inertia;
    spin = std::fabs(spin) <= brakeChange ? 0.0f : spin - Sign(spin) * brakeChange;
    return spin / (1.0f + dt * std::max(input.dampingRate, 0.0f) / inertia);
}

int SubstepCount(float forwardSpeed, float speedThreshold, int stepsBelow, int stepsAbove) {
    return std::max(1, std::fabs(forwardSpeed) < speedThreshold ? stepsBelow : stepsAbove);
}

}  // namespace Engine::WheelModel

/*
 * Holds the driver's inputs to a wheel and reads back what the physics steps left in its state.
 * The setters only store cleaned values, which WheelSolver reads in its next step, so pose, speed
 * and ground contact do not change at once. Enabling and disabling add the wheel to and remove it
 * from the physics world's wheels.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {

// NaN or an infinity would otherwise spread through the wheel's spin into the chassis velocity.
float FiniteOrZero(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

void WheelCollider::SetMotorTorque(float torque) {
    _motorTorque = FiniteOrZero(torque);
}

void WheelCollider::SetBrakeTorque(float torque) {
    _brakeTorque = std::max(FiniteOrZero(torque), 0.0f);
}

void WheelCollider::SetSteerAngle(float degrees) {
    _steerAngle = FiniteOrZero(degrees);
}

float WheelCollider::Rpm() const {
    return _state.angularVelocity * 60.0f / (2.0f * glm::pi<float>());
}

// The floors keep the result above zero, since the solver divides by it. The defaults, 20 kg and
// 0.5 m, give 0.5 * 20 * 0.25 = 2.5.
float WheelCollider::Inertia() const {
    const float r = std::max(radius, 1e-3f);
    return std::max(0.5f * mass * r * r, 1e-4f);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!_state.grounded) return false;
    hit = _state.hit;
    return true;
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
    const Transform& frame = transform();
    position = frame.TransformPoint(center) - frame.Up() * Extension();
    const glm::quat steer = glm::angleAxis(glm::radians(_steerAngle), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat spin = glm::angleAxis(glm::radians(_state.spinAngle), glm::vec3(1.0f, 0.0f, 0.0f));
    // Applied right to left: the spin must turn the wheel about its own axle before the steering
    // swings that axle.
    rotation = frame.Rotation() * steer * spin;
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove) {
    _state.substepSpeedThreshold = speedThreshold;
    // At least 1, because the solver divides the step's time by the chosen count.
    _state.substepsBelow = std::max(stepsBelow, 1);
    _state.substepsAbove = std::max(stepsAbove, 1);
}

void WheelCollider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Find(runtime())) world->Wheels().Add(*this);
    _cameIntoPlay = true;
}

void WheelCollider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find(runtime())) world->Wheels().Remove(*this);
    LeaveGround();
    // A parked car resting on this wheel must feel it go; an awake one notices at its next step.
    Rigidbody* body = gameObject().GetComponentInParent<Rigidbody>();
    if (body && body->IsSleeping()) body->WakeUp();
}

// The spin is kept; zero compression makes Extension() read the full suspension distance.
void WheelCollider::LeaveGround() {
    _state.grounded = false;
    _state.compression = 0.0f;
    _state.stickySideTime = 0.0f;
    _state.hit = WheelHit();
}

// Reading consumes the change: a second call with the same inputs returns false.
bool WheelCollider::TakeInputChange() {
    const bool changed = _motorTorque != _state.seenMotorTorque || _brakeTorque != _state.seenBrakeTorque ||
                         _steerAngle != _state.seenSteerAngle || _cameIntoPlay;
    _cameIntoPlay = false;
    _state.seenMotorTorque = _motorTorque;
    _state.seenBrakeTorque = _brakeTorque;
    _state.seenSteerAngle = _steerAngle;
    return changed;
}

}  // namespace Engine

#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

class Collider;
class WheelCollider;
struct WheelState;

/// A chassis as its wheels see it at the start of a physics step (world space).
struct WheelChassis {
    glm::vec3 centerOfMass{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // the body's: its local x-z plane is the ground plane
    glm::vec3 velocity{0.0f};                    // m/s
    glm::vec3 angularVelocity{0.0f};             // rad/s
    float inverseMass = 0.0f;
    glm::mat3 inverseInertia{0.0f};  // world space
    /// The acceleration the world adds in this step (gravity; zero when the body ignores it).
    glm::vec3 gravity{0.0f};
};

/// What the ground probe under one wheel found at the start of the step.
struct WheelGround {
    bool hit = false;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 velocity{0.0f};  // of the ground's material at the point (a moving body), m/s
    Ref<Collider> collider;
};

/// One wheel's part in a step: where it is, what is under it, and what it did to the ground.
struct WheelStepInput {
    WheelCollider* wheel = nullptr;
    glm::vec3 origin{0.0f};               // the wheel centre at full compression
    glm::vec3 up{0.0f, 1.0f, 0.0f};       // the suspension's up axis (unit)
    glm::vec3 forward{0.0f, 0.0f, 1.0f};  // the steered rolling direction (unit)
    WheelGround ground;
    glm::vec3 groundImpulse{0.0f};  // out: the push on the ground body this step, N s
    glm::vec3 contactPoint{0.0f};   // out: where it pushed
};

/// The velocity change the wheels give a chassis in one step.
struct ChassisImpulse {
    glm::vec3 velocity{0.0f};         // m/s
    glm::vec3 angularVelocity{0.0f};  // rad/s
};

/// Moves the wheels of one chassis through one physics step.
///
/// The step is split into sub-steps (WheelCollider::ConfigureVehicleSubsteps). In each, every
/// wheel in turn meets the ground plane its probe found, computes its suspension force and slips,
/// its tyre forces from the friction curves (limited together by the friction ellipse, and never
/// more than would stop the slip within the sub-step), turns its spin, and pushes a private copy of
/// the chassis motion, so the next wheel sees the result: the wheels of one body settle together
/// instead of each undoing the others. That copy also falls with gravity, as the world will make
/// the chassis fall in this step, so a parked car's tyres hold what gravity pulls. Near standstill
/// a braked, locked wheel holds the chassis rigidly along its rolling direction, and a contact
/// that has stood still for a second (or at once next to a locked wheel) holds sideways, within
/// the friction the tyre has: slip models creep otherwise.
///
/// Returns the velocity change for the chassis (gravity not included); the world applies it before
/// it steps the bodies.
///
/// A solver keeps its working lists from one step to the next, so a step allocates nothing once
/// the solver has seen a vehicle with as many wheels.
class WheelSolver {
public:
    WheelSolver();
    ~WheelSolver();

    ChassisImpulse Step(std::span<WheelStepInput> wheels, const WheelChassis& chassis, float deltaTime);

private:
    class Substep;  // one wheel in one sub-step

    /// Shares the chassis mass among its wheels by where they stand around the centre of mass.
    void ShareSprungMass(std::span<WheelStepInput> wheels, const WheelChassis& chassis);

    std::vector<WheelState*> _states;  // each wheel's, in the order of the inputs
    std::vector<glm::vec2> _offsets;   // each wheel's from the centre of mass, in the ground plane
    std::vector<float> _shares;        // each wheel's sprung mass
    std::vector<Substep> _substeps;
};

}  // namespace Engine

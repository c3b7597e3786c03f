#include "engine/physics/WheelSystem.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelSolver.h"

namespace Engine {

namespace {

constexpr float SettledAcceleration = 0.05f;         // m/s^2 of wheels and gravity together
constexpr float SettledAngularAcceleration = 0.05f;  // rad/s^2

WheelChassis ChassisOf(const btRigidBody& body, const Rigidbody& component, const PhysicsWorld& world) {
    WheelChassis chassis;
    chassis.centerOfMass = detail::ToGlm(body.getCenterOfMassPosition());
    chassis.rotation = component.Rotation();
    chassis.velocity = detail::ToGlm(body.getLinearVelocity());
    chassis.angularVelocity = detail::ToGlm(body.getAngularVelocity());
    chassis.inverseMass = body.getInvMass();
    const btMatrix3x3& inertia = body.getInvInertiaTensorWorld();
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) chassis.inverseInertia[column][row] = inertia[row][column];
    }
    chassis.gravity = component.UseGravity() ? world.Gravity() : glm::vec3(0.0f);
    return chassis;
}

/// Where the wheel is and what ground is under it: a ray from the top of the compressed wheel down
/// to the bottom of the fully extended one, past the chassis's own colliders and trigger volumes,
/// against the layers the wheel's object collides with.
WheelStepInput Probe(PhysicsWorld& world, WheelCollider& wheel, const Rigidbody& body) {
    const Transform& frame = wheel.transform();
    WheelStepInput input;
    input.wheel = &wheel;
    input.up = frame.Up();
    input.origin = frame.TransformPoint(wheel.center);
    const glm::quat steer = glm::angleAxis(glm::radians(wheel.SteerAngle()), glm::vec3(0.0f, 1.0f, 0.0f));
    input.forward = frame.Rotation() * steer * glm::vec3(0.0f, 0.0f, 1.0f);

    const float radius = std::max(wheel.radius, 1e-3f);
    const float length = std::max(wheel.suspensionDistance, 0.0f) + 2.0f * radius;
    const uint32_t mask =
        world.CollisionMatrix().MaskOf(wheel.gameObject().Layer()) & LayerMask::DefaultRaycastLayers;
    const std::optional<RaycastHit> hit = world.Raycast(input.origin + input.up * radius, -input.up, length,
                                                        mask, QueryTriggerInteraction::Ignore, &body);
    if (hit && hit->collider) {
        input.ground.hit = true;
        input.ground.point = hit->point;
        input.ground.normal = glm::normalize(hit->normal);
        input.ground.velocity =
            hit->rigidbody ? hit->rigidbody->GetPointVelocity(hit->point) : glm::vec3(0.0f);
        input.ground.collider = Ref<Collider>(hit->collider);
    }
    return input;
}

}  // namespace

void WheelSystem::Add(WheelCollider& wheel) {
    Ref<WheelCollider> ref(&wheel);
    if (std::find(_wheels.begin(), _wheels.end(), ref) != _wheels.end()) return;
    // Kept in creation order, however often wheels are switched off and on.
    auto later = std::find_if(_wheels.begin(), _wheels.end(), [&](const Ref<WheelCollider>& each) {
        return each && each->CreationOrder() > wheel.CreationOrder();
    });
    _wheels.insert(later, ref);
}

void WheelSystem::Remove(WheelCollider& wheel) {
    std::erase_if(_wheels, [&](const Ref<WheelCollider>& each) { return !each || each.Get() == &wheel; });
}

void WheelSystem::GroupByBody() {
    std::erase_if(_wheels, [](const Ref<WheelCollider>& each) { return !each; });
    for (Vehicle& vehicle : _vehicles) vehicle.wheels.clear();
    _vehicleCount = 0;
    for (const Ref<WheelCollider>& ref : _wheels) {
        WheelCollider* wheel = ref.Get();
        if (!wheel->IsActiveAndEnabled()) continue;
        // The wheel moves with the body above it; one torn off with no body above does nothing.
        Rigidbody* body = wheel->gameObject().GetComponentInParent<Rigidbody>();
        if (!body || !body->IsActiveAndEnabled()) {
            wheel->LeaveGround();
            continue;
        }
        auto grouped = _vehicles.begin() + static_cast<std::ptrdiff_t>(_vehicleCount);
        auto vehicle =
            std::find_if(_vehicles.begin(), grouped, [&](const Vehicle& v) { return v.body == body; });
        if (vehicle == grouped) {
            if (_vehicleCount == _vehicles.size()) _vehicles.emplace_back();
            vehicle = _vehicles.begin() + static_cast<std::ptrdiff_t>(_vehicleCount++);
            vehicle->body = body;
        }
        vehicle->wheels.push_back(wheel);
    }
}

void WheelSystem::BeforeStep(PhysicsWorld& world, float deltaTime) {
    GroupByBody();
    for (size_t index = 0; index < _vehicleCount; ++index) StepVehicle(world, _vehicles[index], deltaTime);
}

void WheelSystem::StepVehicle(PhysicsWorld& world, Vehicle& vehicle, float deltaTime) {
    Rigidbody& body = *vehicle.body;
    bool inputsChanged = false;
    for (WheelCollider* wheel : vehicle.wheels) inputsChanged |= wheel->TakeInputChange();
    if (body.IsSleeping()) {
        // A parked body stays asleep until its wheels are asked to do something new.
        if (!inputsChanged) return;
        body.WakeUp();
    }

    std::vector<WheelStepInput>& inputs = _inputs;
    inputs.clear();
    for (WheelCollider* wheel : vehicle.wheels) inputs.push_back(Probe(world, *wheel, body));
    // A body that code moves is not pushed around by its wheels.
    BodyState* state = PhysicsWorld::Internals(body);
    if (!state || body.IsKinematic() || body.Mass() <= 0.0f) return;
    btRigidBody& bullet = *state->body;

    const WheelChassis chassis = ChassisOf(bullet, body, world);
    const ChassisImpulse change = _solver.Step(inputs, chassis, deltaTime);
    // Straight to the simulation: unlike a game's push, the wheels holding a parked car still must
    // let it fall asleep.
    bullet.setLinearVelocity(bullet.getLinearVelocity() + detail::ToBullet(change.velocity));
    bullet.setAngularVelocity(bullet.getAngularVelocity() + detail::ToBullet(change.angularVelocity));
    // A body that still settles on its springs must not fall asleep half-way, however slowly it moves.
    const glm::vec3 unbalanced = change.velocity + chassis.gravity * deltaTime;
    if (glm::length(unbalanced) > SettledAcceleration * deltaTime ||
        glm::length(change.angularVelocity) > SettledAngularAcceleration * deltaTime)
        body.WakeUp();
    for (const WheelStepInput& input : inputs) {
        Rigidbody* ground = input.ground.collider ? input.ground.collider->AttachedRigidbody() : nullptr;
        if (ground && ground != &body && !ground->IsKinematic())
            ground->AddForceAtPosition(input.groundImpulse, input.contactPoint, ForceMode::Impulse);
    }
}

}  // namespace Engine

/*
 * Keeps a body's settings in plain fields and, while `_state` is set, passes live values to and
 * from its Bullet body. Setters that alter mass, gravity, kinematic mode or centre mark the state
 * dirty through Rebuild and leave the work to the world's Sync. Forces and torques go through
 * Movable, which syncs first, so they act on a body that matches the latest settings. Without a
 * state, getters fall back to the fields and forces do nothing.
 */
#include "engine/physics/Rigidbody.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsState.h"

namespace Engine {

using detail::ToBullet;
using detail::ToGlm;

Rigidbody::~Rigidbody() {
    // Covers a body destroyed while it is still registered with a world.
    if (_world) _world->Remove(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Find(runtime())) world->Add(*this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->Remove(*this);
}

namespace {

// Only sets flags, so several setters in a row can share one rebuild. Outside a world there is
// nothing to mark.
void Rebuild(BodyState* state, PhysicsWorld* world) {
    if (!state || !world) return;
    state->shapeDirty = true;
    world->Internals().structureChanged = true;
}

}  // namespace

void Rigidbody::SetMass(float mass) {
    _mass = mass;
    Rebuild(_state.Get(), _world.Get());
}

void Rigidbody::SetDrag(float drag) {
    // Below zero the damping factor would pass 1: drag -1 with a 0.02 s step gives 1 / 0.98,
    // speeding the body up.
    _drag = drag < 0 ? 0 : drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = drag < 0 ? 0 : drag;
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity) return;
    _useGravity = useGravity;
    Rebuild(_state.Get(), _world.Get());
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) return;
    _isKinematic = isKinematic;
    Rebuild(_state.Get(), _world.Get());
}

void Rigidbody::SetDetectCollisions(bool detect) {
    _detectCollisions = detect;
    // The shape stays clean here, since mass and centre do not depend on this setting.
    if (_world) _world->Internals().structureChanged = true;
}

glm::vec3 Rigidbody::Velocity() const {
    return _state ? ToGlm(_state->body->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    _velocity = velocity;
    // For a kinematic body only the field changes.
    if (!_state || _isKinematic) return;
    _state->body->setLinearVelocity(ToBullet(velocity));
    // Bullet does not move a sleeping body, so the new velocity would have no effect until
    // something woke it.
    _state->body->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return _state ? ToGlm(_state->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    _angularVelocity = angularVelocity;
    if (!_state || _isKinematic) return;
    _state->body->setAngularVelocity(ToBullet(angularVelocity));
    _state->body->activate(true);
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    // v + ω × r, with r taken from the centre of mass. Velocity (3,0,0), spin (0,2,0) and r =
    // (1,0,0) give (3,0,-2).
    return Velocity() + glm::cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

glm::vec3 Rigidbody::CenterOfMass() const {
    // A dirty state still holds the old frame, so a centre just set by code is read from the
    // field. With none set, the result is the object's origin until the rebuild.
    if (_state && !_state->shapeDirty) return ToGlm(_state->centerOfMassFrame.getOrigin());
    return _customCenterOfMass.value_or(glm::vec3(0.0f));
}

void Rigidbody::SetCenterOfMass(const glm::vec3& localCenter) {
    _customCenterOfMass = localCenter;
    Rebuild(_state.Get(), _world.Get());
}

void Rigidbody::ResetCenterOfMass() {
    _customCenterOfMass.reset();
    Rebuild(_state.Get(), _world.Get());
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
    if (_state && !_state->shapeDirty) return ToGlm(_state->body->getCenterOfMassPosition());
    // The offset is rotated but not scaled, as CenterOfMass() is given in unscaled units.
    return Position() + Rotation() * CenterOfMass();
}

glm::vec3 Rigidbody::InertiaTensor() const {
    return _state ? ToGlm(_state->inertia) : glm::vec3(1.0f);
}

namespace {

/// The body that forces act on now: in the world and moving. A body added since the last step is
/// built first, so that a force right after AddComponent counts.
btRigidBody* Movable(BodyState* state, PhysicsWorld* world, bool kinematic) {
    // Relies on `world` being set whenever `state` is.
    if (!state || kinematic) return nullptr;
    if (!state->inWorld || state->shapeDirty) world->Internals().Sync(false);
    // Sync may still leave the body out of the world; the caller then drops the force.
    if (!state->inWorld) return nullptr;
    // Wakes the body even when the force that follows is zero.
    state->body->activate(true);
    return state->body.get();
}

}  // namespace

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* body = Movable(_state.Get(), _world.Get(), _isKinematic);
    if (!body) return;
    btVector3 value = ToBullet(force);
    // Bullet stores the inverse: 0.25 gives mass 4, so an acceleration of 3 becomes a force of 12.
    // An immovable body has inverse 0 and gets mass 0, which avoids the division.
    const btScalar mass = body->getInvMass() > 0 ? 1 / body->getInvMass() : 0;
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(value);
            break;
        case ForceMode::Acceleration:
            body->applyCentralForce(value * mass);
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(value);
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + value);
            break;
    }
}

void Rigidbody::AddRelativeForce(const glm::vec3& localForce, ForceMode mode) {
    AddForce(Rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    btRigidBody* body = Movable(_state.Get(), _world.Get(), _isKinematic);
    if (!body) return;
    btVector3 value = ToBullet(force);
    // Bullet wants the arm from the centre of mass, not from the object's origin. A force (0,0,10)
    // at arm (2,0,0) adds torque (0,-20,0).
    btVector3 arm = ToBullet(worldPoint) - body->getCenterOfMassPosition();
    const btScalar mass = body->getInvMass() > 0 ? 1 / body->getInvMass() : 0;
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(value, arm);
            break;
        case ForceMode::Acceleration:
            body->applyForce(value * mass, arm);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(value, arm);
            break;
        case ForceMode::VelocityChange:
            // Goes through an impulse, unlike AddForce, because the off-centre push must also
            // change the spin.
            body->applyImpulse(value * mass, arm);
            break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* body = Movable(_state.Get(), _world.Get(), _isKinematic);
    if (!body) return;
    btVector3 value = ToBullet(torque);
    // Acceleration and velocity change ignore the inertia: scale them by it.
    auto inertiaTimes = [body](const btVector3& angular) {
        // Bullet keeps the world tensor inverted, so it is inverted back. Inertia 4 about an axis
        // turns an angular acceleration of 3 into a torque of 12.
        return body->getInvInertiaTensorWorld().inverse() * angular;
    };
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(value);
            break;
        case ForceMode::Acceleration:
            body->applyTorque(inertiaTimes(value));
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(value);
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + value);
            break;
    }
}

void Rigidbody::AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode) {
    AddTorque(Rotation() * localTorque, mode);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    // The transform is left alone here, so Position() keeps its old value after this call.
    if (_state && _isKinematic) {
        _state->targetPosition = position;
        return;
    }
    transform().SetPosition(position);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    if (_state && _isKinematic) {
        _state->targetRotation = rotation;
        return;
    }
    transform().SetRotation(rotation);
}

glm::vec3 Rigidbody::Position() const {
    return transform().Position();
}

glm::quat Rigidbody::Rotation() const {
    return transform().Rotation();
}

bool Rigidbody::IsSleeping() const {
    // A body that merely wants to sleep, waiting for its island, still counts as active in Bullet
    // and reports false.
    return _state && _state->inWorld && !_isKinematic && !_state->body->isActive();
}

void Rigidbody::Sleep() {
    if (_state && !_isKinematic) {
        // Velocities are cleared first, or the body would resume its old motion on waking.
        _state->body->setLinearVelocity(btVector3(0, 0, 0));
        _state->body->setAngularVelocity(btVector3(0, 0, 0));
        _state->body->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    // Also restarts Bullet's sleep timer, so a resting body stays awake for the full delay again.
    if (_state && !_isKinematic) _state->body->activate(true);
}

}  // namespace Engine

/*
 * Ties a joint's life in the physics world to its being enabled, and marks it for rebuilding when
 * a setting changes. The force and torque getters return what the state last recorded, or zero
 * outside a world.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsState.h"

namespace Engine {

Joint::~Joint() {
    if (_world) _world->Remove(*this);
}

void Joint::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Find(runtime())) world->Add(*this);
}

void Joint::OnDisable() {
    if (_world) _world->Remove(*this);
}

void Joint::SettingsChanged() {
    // Without a state there is nothing to rebuild. With one, _world is used unchecked, so the two
    // must be set and cleared together.
    if (!_state) return;
    _state->dirty = true;
    _world->Internals().structureChanged = true;
}

void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = Ref<Rigidbody>(body);
    SettingsChanged();
}

void Joint::SetEnableCollision(bool enable) {
    if (_enableCollision == enable) return;
    _enableCollision = enable;
    SettingsChanged();
}

void Joint::SetAnchor(const glm::vec3& anchor) {
    _anchor = anchor;
    SettingsChanged();
}

glm::vec3 Joint::CurrentForce() const {
    return _state ? _state->lastForce : glm::vec3(0.0f);
}

glm::vec3 Joint::CurrentTorque() const {
    return _state ? _state->lastTorque : glm::vec3(0.0f);
}

}  // namespace Engine

/*
 * Joins a collider to the physics world while it is enabled and answers questions about its body
 * and bounds. Enabling adds it to the world, and disabling or destroying removes it. Changes to
 * the shape only raise a version and a flag for the world to pick up.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsState.h"

namespace Engine {

Collider::~Collider() {
    if (_world) _world->Remove(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Find(runtime())) world->Add(*this);
}

void Collider::OnDisable() {
    if (_world) _world->Remove(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

// Outside a world only the version rises; inside one, the flag also tells the world that something
// needs looking at.
void Collider::ShapeChanged() {
    ++_shapeVersion;
    if (_world) _world->Internals().structureChanged = true;
}

Rigidbody* Collider::AttachedRigidbody() const {
    // Once a shape exists the state decides, and a null body there means static scenery, so the
    // parents are not searched.
    if (_state && _state->shape) return _state->body ? _state->body->component : nullptr;
    // Not taken in yet: the body it will join.
    for (const Transform* node = &transform(); node; node = node->Parent()) {
        for (auto* body : node->gameObject().GetComponents<Rigidbody>()) {
            if (body->IsActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

Bounds Collider::Bounds() const {
    const ColliderState* state = _state.Get();
    btVector3 low, high;
    if (state && state->object) {
        state->object->getCollisionShape()->getAabb(state->object->getWorldTransform(), low, high);
    } else if (state && state->body && state->shape && state->body->inWorld) {
        // Bullet keeps a body's transform at its centre of mass. Undoing that offset first gives
        // the frame in which the collider's own pose is stored.
        btTransform pose = state->body->body->getWorldTransform() * state->body->centerOfMassFrame.inverse() *
                           detail::ToBullet(state->pose.position, state->pose.rotation);
        state->shape->getAabb(pose, low, high);
    } else {
        // Not simulated: the shape as it would be placed now.
        auto shape = BuildShape(transform().LossyScale(), false);
        // Without a shape, such as a mesh collider with no mesh, the bounds shrink to a point at
        // the object's position.
        if (!shape) return Engine::Bounds(transform().Position(), glm::vec3(0.0f));
        shape->getAabb(detail::ToBullet(transform().TransformPoint(Center()), transform().Rotation()), low,
                       high);
    }
    return Engine::Bounds::FromMinMax(detail::ToGlm(low), detail::ToGlm(high));
}

}  // namespace Engine

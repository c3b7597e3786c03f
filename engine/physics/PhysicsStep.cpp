// The simulation step's own work: drag, writing poses back, joint breaks.

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsState.h"

namespace Engine {
namespace {

using detail::ToBullet;
using detail::ToGlm;

int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* node = transform.Parent(); node; node = node->Parent()) ++depth;
    return depth;
}

}  // namespace

void PhysicsWorld::Impl::ApplyDrag(float deltaTime) {
    for (auto& state : bodies) {
        btRigidBody& body = *state->body;
        state->velocityBeforeStep = body.getLinearVelocity();
        if (!state->inWorld || !state->IsDynamic() || !body.isActive()) continue;
        const Rigidbody& component = *state->component;
        // The engine's drag: v / (1 + drag dt) each step.
        if (component.Drag() > 0)
            body.setLinearVelocity(body.getLinearVelocity() / (1 + component.Drag() * deltaTime));
        if (component.AngularDrag() > 0) {
            body.setAngularVelocity(body.getAngularVelocity() / (1 + component.AngularDrag() * deltaTime));
        }
    }
}

bool HeldByJoint(const btRigidBody& body) {
    const BodyState* state = BodyOf(&body);
    return state && state->heldByJoint;
}

void PhysicsWorld::Impl::MarkBodiesHeldByJoints() {
    for (auto& state : bodies) state->heldByJoint = false;
    for (auto& state : joints) {
        if (!state->constraint) continue;
        state->own->heldByJoint = true;
        if (state->connected) state->connected->heldByJoint = true;
    }
}

void PhysicsWorld::Impl::WriteBack() {
    // Parents first, so that a body under a moving body lands where it was simulated. The order
    // reuses its storage; an insertion sort keeps creation order among equal depths and, unlike
    // std::stable_sort, needs no buffer.
    std::vector<std::pair<int, BodyState*>>& order = writeOrder;
    order.clear();
    for (auto& state : bodies) {
        if (state->inWorld) order.emplace_back(Depth(state->component->transform()), state.get());
    }
    for (size_t index = 1; index < order.size(); ++index) {
        for (size_t at = index; at > 0 && order[at].first < order[at - 1].first; --at)
            std::swap(order[at], order[at - 1]);
    }
    for (auto& [depth, state] : order) {
        Transform& transform = state->component->transform();
        // A sleeping body keeps its object where it is, unless a body above it has just moved it.
        const bool moved = transform.WorldChangeCount() != state->writtenChanges;
        if (state->IsDynamic() && !state->body->isActive() && !moved) continue;
        btTransform pose = state->ObjectTransform();
        transform.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
    }
    for (auto& [depth, state] : order) state->NoteWritten();
}

void PhysicsWorld::Impl::LimitJointImpulses(float deltaTime) {
    // Bullet clamps each row of a joint to this impulse within the step and disables the joint when
    // a row reaches it, so a hard impact cannot pass more than the joint holds. The exact limits
    // (force and torque magnitudes) are checked after the step.
    for (auto& state : joints) {
        if (!state->constraint) continue;
        const Joint& joint = *state->component;
        const float limit = std::max(joint.BreakForce(), joint.BreakTorque());
        state->constraint->setBreakingImpulseThreshold(std::isfinite(limit) ? limit * deltaTime
                                                                            : SIMD_INFINITY);
    }
}

void PhysicsWorld::Impl::BreakJoints() {
    std::vector<std::pair<Ref<Joint>, float>> broken;
    for (auto& state : joints) {
        if (!state->constraint) continue;
        const btJointFeedback& feedback = state->feedback;
        btVector3 force = feedback.m_appliedForceBodyA;
        // The feedback's torque is about body A's centre of mass; the joint's is about its anchor.
        const btRigidBody& own = *state->own->body;
        btVector3 anchor = ToBullet(state->component->transform().TransformPoint(state->component->Anchor()));
        btVector3 torque =
            feedback.m_appliedTorqueBodyA - (anchor - own.getCenterOfMassPosition()).cross(force);
        state->lastForce = ToGlm(force);
        state->lastTorque = ToGlm(torque);
        const Joint& joint = *state->component;
        const bool holds = state->constraint->isEnabled() && force.length() <= joint.BreakForce() &&
                           torque.length() <= joint.BreakTorque();
        if (holds) continue;
        world.removeConstraint(state->constraint.get());
        state->constraint.reset();
        state->broken = true;
        // What broke it: the force, or for a twist the torque (which the force alone may not show).
        broken.emplace_back(Ref<Joint>(state->component), std::max(force.length(), torque.length()));
    }
    for (auto& [reference, force] : broken) {
        Joint* joint = reference.Get();
        if (!joint) continue;
        auto components = joint->gameObject().Components();  // a callback may add components
        for (auto& component : components) {
            if (!component->IsDestroyed() && joint->gameObject().ActiveInHierarchy())
                component->OnJointBreak(force);
        }
        if (!joint->IsDestroyed()) joint->runtime().Destroy(joint);
    }
}

}  // namespace Engine

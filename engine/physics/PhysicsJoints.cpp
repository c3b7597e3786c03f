// Taking the scene's joints into the Bullet world before a step or a query.

#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsState.h"
#include "engine/platform/Log.h"

namespace Engine {

using detail::ToBullet;

namespace {

// The joint's frame in world space: its origin is the anchor and its rotation that of the joint's
// object.
btTransform JointFrame(const Joint& joint) {
    const Transform& transform = joint.transform();
    glm::quat rotation = transform.Rotation();
    if (auto* hinge = dynamic_cast<const HingeJoint*>(&joint)) {
        // A zero axis cannot be normalized, so the hinge then turns about x.
        glm::vec3 axis = glm::length(hinge->Axis()) > 0 ? glm::normalize(hinge->Axis()) : glm::vec3(1, 0, 0);
        // Multiplied on the right, so the axis is read in the object's own space and turns with
        // it.
        rotation = rotation * glm::rotation(glm::vec3(0, 0, 1), axis);  // Bullet hinges turn about frame z
    }
    return ToBullet(transform.TransformPoint(joint.Anchor()), rotation);
}

std::unique_ptr<btTypedConstraint> MakeConstraint(const Joint& joint, btRigidBody& own,
                                                  btRigidBody& connected, const btTransform& frameInOwn,
                                                  const btTransform& frameInConnected) {
    if (auto* hinge = dynamic_cast<const HingeJoint*>(&joint)) {
        auto constraint = std::make_unique<btHingeConstraint>(own, connected, frameInOwn, frameInConnected);
        if (hinge->UseLimits()) {
            // The component's limits are in degrees, Bullet's in radians.
            constraint->setLimit(glm::radians(hinge->GetLimits().min), glm::radians(hinge->GetLimits().max));
        }
        return constraint;
    }
    return std::make_unique<btFixedConstraint>(own, connected, frameInOwn, frameInConnected);
}

}  // namespace

// Rebuilds the joint's constraint only when it is marked dirty or either body's state has changed
// since the last call; a broken joint is left alone.
void PhysicsWorld::Impl::SyncJoint(JointState& state) {
    if (state.broken) return;
    Joint& joint = *state.component;
    Rigidbody* ownBody = joint.gameObject().GetComponent<Rigidbody>();
    BodyState* own = ownBody ? ownBody->State() : nullptr;
    Rigidbody* connectedBody = joint.ConnectedBody();
    BodyState* connected = connectedBody ? connectedBody->State() : nullptr;
    if (!state.dirty && own == state.own && connected == state.connected) return;
    // The world keeps a bare pointer, so the constraint leaves it before being freed.
    if (state.constraint) world.removeConstraint(state.constraint.get());
    state.constraint.reset();
    state.own = own;
    state.connected = connected;
    // No connected body at all is allowed and ties the joint to the world; one that is named but
    // has no state is not.
    if (!own || (connectedBody && !connected) || own == connected) {
        if (!state.warned) {
            Log::Warning("joint on \"" + joint.gameObject().Name() +
                         "\" needs a body on its object and a live connected body; it holds nothing");
        }
        state.warned = true;
        state.dirty = false;
        return;
    }
    state.dirty = false;
    btTransform frame = JointFrame(joint);
    // Bullet's fixed body stands in for the world, so the world frame serves unchanged as the
    // frame in it.
    btRigidBody& connectedRigid = connected ? *connected->body : btTypedConstraint::getFixedBody();
    // With no rotation, a body at x = 10 and an anchor at x = 12 give x = 2 in the body's space.
    btTransform inOwn = own->body->getWorldTransform().inverse() * frame;
    btTransform inConnected = connected ? connected->body->getWorldTransform().inverse() * frame : frame;
    state.constraint = MakeConstraint(joint, *own->body, connectedRigid, inOwn, inConnected);
    // Bullet writes through this pointer, so the state must stay at its address while the
    // constraint lives.
    state.constraint->setJointFeedback(&state.feedback);
    state.constraint->enableFeedback(true);
    world.addConstraint(state.constraint.get(), !joint.EnableCollision());
    if (!joint.EnableCollision() && connected && own->body->getBroadphaseHandle() &&
        connected->body->getBroadphaseHandle()) {
        // Pairs already touching keep their contacts otherwise.
        world.getPairCache()->removeOverlappingPair(own->body->getBroadphaseHandle(),
                                                    connected->body->getBroadphaseHandle(), &dispatcher);
    }
}

}  // namespace Engine

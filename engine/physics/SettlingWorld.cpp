/*
 * Replaces Bullet's per-step deactivation pass so that the time to sleep depends on whether a
 * joint holds the body. Each step advances a body's timer, asks WantsSleeping, and sets the
 * activation state that Bullet's island pass then reads.
 */
#include "engine/physics/SettlingWorld.h"

namespace Engine {

// `heldByJoint` is called without a null check, so it must be a valid function for the world's
// lifetime.
SettlingWorld::SettlingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration,
                             bool (*heldByJoint)(const btRigidBody&))
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), _heldByJoint(heldByJoint) {}

bool SettlingWorld::WantsSleeping(const btRigidBody& body) const {
    const int state = body.getActivationState();
    if (state == DISABLE_DEACTIVATION || gDisableDeactivation || gDeactivationTime == btScalar(0))
        return false;
    if (state == ISLAND_SLEEPING || state == WANTS_DEACTIVATION) return true;
    const btScalar secondsToSleep = _heldByJoint(body) ? gDeactivationTime : FreeBodySecondsToSleep;
    // With 0.6 s on the timer a free body qualifies (over 0.5), while a jointed one at 2 s does
    // not.
    return body.getDeactivationTime() > secondsToSleep;
}

// Bullet's own pass, with the time to sleep chosen per body: a body below its thresholds for long
// enough asks to sleep, and its island sleeps once every body in it asks.
void SettlingWorld::updateActivationState(btScalar timeStep) {
    for (int index = 0; index < m_nonStaticRigidBodies.size(); ++index) {
        btRigidBody* body = m_nonStaticRigidBodies[index];
        if (!body) continue;
        // Must come before the test: motion above the thresholds zeroes the timer and clears a
        // pending wish to sleep.
        body->updateDeactivation(timeStep);
        if (!WantsSleeping(*body)) {
            if (body->getActivationState() != DISABLE_DEACTIVATION) body->setActivationState(ACTIVE_TAG);
            continue;
        }
        // These bodies join no island, so they sleep at once instead of waiting for one.
        if (body->isStaticOrKinematicObject()) {
            body->setActivationState(ISLAND_SLEEPING);
            continue;
        }
        if (body->getActivationState() == ACTIVE_TAG) body->setActivationState(WANTS_DEACTIVATION);
        if (body->getActivationState() == ISLAND_SLEEPING) {
            body->setAngularVelocity(btVector3(0, 0, 0));
            body->setLinearVelocity(btVector3(0, 0, 0));
        }
    }
}

}  // namespace Engine

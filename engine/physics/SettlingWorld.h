#pragma once

// The Bullet world the physics world steps (engine/physics internals only).

#include <btBulletDynamicsCommon.h>

namespace Engine {

/// Bullet's world, with one change to how bodies fall asleep: a body that no joint holds (a prop,
/// a part torn off) sleeps after `FreeBodySecondsToSleep` below its sleeping thresholds instead of
/// Bullet's `gDeactivationTime` (2 s), which the bodies held by joints keep. A new track piece's
/// props settle within a few steps; two seconds awake kept them colliding with the ground and being
/// solved for some 100 steps more. A jointed vehicle's welded parts keep Bullet's time: they take
/// part in how it takes damage.
class SettlingWorld : public btDiscreteDynamicsWorld {
public:
    static constexpr btScalar FreeBodySecondsToSleep = 0.5f;

    /// `heldByJoint` tells whether a body is held by a joint (read every step for every body).
    SettlingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration, bool (*heldByJoint)(const btRigidBody&));

protected:
    void updateActivationState(btScalar timeStep) override;

private:
    bool WantsSleeping(const btRigidBody& body) const;

    bool (*_heldByJoint)(const btRigidBody&);
};

}  // namespace Engine

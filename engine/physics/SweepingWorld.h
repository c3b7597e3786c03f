#pragma once

// The Bullet world the physics world steps (engine/physics internals only).

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

#include "engine/physics/SettlingWorld.h"

namespace Engine {

class PairFilter;

/// Bullet's world (with free bodies settling sooner), whose clamp of a fast body's motion at the first thing
/// it would hit in the step counts scenery only. The clamp is there so that a small fast body does not pass
/// through a thin mesh in one step. Against another body it stops a body short of where its joint takes it
/// (near a neighbour on a joint to the same body): the joint then tears at it, and thin plates jointed around
/// a body spun at 2.5 rad/s tore off so. Between bodies the contacts Bullet predicts for fast bodies still
/// act.
///
/// Both passes sweep as Bullet's own do (the same sweeps, the same objects met in the same order), but
/// each body's sweep meets only the broadphase leaves gathered once for the whole pass, inside the box
/// around every sweep of it: Bullet walked the whole broadphase tree for each of a car's dozen fast
/// bodies, twice a step.
class SweepingWorld : public SettlingWorld {
public:
    SweepingWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration, bool (*heldByJoint)(const btRigidBody&),
                  PairFilter& filter)
        : SettlingWorld(dispatcher, broadphase, solver, configuration, heldByJoint),
          _broadphase(*broadphase),
          _filter(filter) {
        // Room made ahead, so that a step meeting more than any before takes no new storage.
        _sweeps.reserve(SweepsAhead);
        _leaves.reserve(LeavesAhead);
        _stack.reserve(LeavesAhead);
    }

protected:
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;

private:
    /// A fast body's motion over the step, when Bullet would sweep it (past its threshold, convex).
    bool SweptMotion(btRigidBody& body, btScalar timeStep, btTransform& predicted) const;
    /// Gathers, in the order Bullet's ray walk of the broadphase meets them, the leaves whose bounds
    /// meet `box`.
    void GatherLeaves(const btDbvtAabbMm& box);
    /// Bullet's sweep of the body's sphere from where it is to `to` (its convexSweepTest), over the
    /// gathered leaves.
    void Sweep(btRigidBody& body, const btTransform& to, btCollisionWorld::ConvexResultCallback& result);
    /// The sweeps of the pass: the bodies Bullet sweeps, with where their motion takes them.
    void FindSweeps(btScalar timeStep);

    static constexpr size_t SweepsAhead = 64;
    static constexpr size_t LeavesAhead = 512;

    btDbvtBroadphase& _broadphase;
    PairFilter& _filter;
    std::vector<std::pair<btRigidBody*, btTransform>> _sweeps;
    std::vector<const btDbvtNode*> _leaves;
    std::vector<const btDbvtNode*> _stack;
};

}  // namespace Engine

#include "engine/physics/SweepingWorld.h"

#include <algorithm>

#include "engine/physics/PhysicsState.h"

namespace Engine {
namespace {

/// Bullet's own result of a fast body's sweep (the one its passes use): the nearest hit of something
/// that responds to contacts, met while moving towards it.
class ClosestNotMe : public btCollisionWorld::ClosestConvexResultCallback {
public:
    ClosestNotMe(btRigidBody& me, const btVector3& to, btOverlappingPairCache& pairs,
                 btDispatcher& dispatcher, btScalar allowedPenetration)
        : ClosestConvexResultCallback(me.getWorldTransform().getOrigin(), to),
          _me(me),
          _pairs(pairs),
          _dispatcher(dispatcher),
          _allowedPenetration(allowedPenetration) {
        m_collisionFilterGroup = me.getBroadphaseProxy()->m_collisionFilterGroup;
        m_collisionFilterMask = me.getBroadphaseProxy()->m_collisionFilterMask;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool normalInWorldSpace) override {
        if (hit.m_hitCollisionObject == &_me || !hit.m_hitCollisionObject->hasContactResponse()) return 1;
        // Motion away from the surface (or barely into it) is no hit.
        if (hit.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -_allowedPenetration) return 1;
        return ClosestConvexResultCallback::addSingleResult(hit, normalInWorldSpace);
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == &_me || !ClosestConvexResultCallback::needsCollision(proxy))
            return false;
        if (_pairs.getOverlapFilterCallback() &&
            !_pairs.needsBroadphaseCollision(proxy, _me.getBroadphaseHandle()))
            return false;
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return _dispatcher.needsCollision(&_me, other) && _dispatcher.needsResponse(&_me, other);
    }

private:
    btRigidBody& _me;
    btOverlappingPairCache& _pairs;
    btDispatcher& _dispatcher;
    btScalar _allowedPenetration;
};

bool Overlaps(const btDbvtAabbMm& a, const btDbvtAabbMm& b) {
    const btVector3 &aMin = a.Mins(), &aMax = a.Maxs(), &bMin = b.Mins(), &bMax = b.Maxs();
    return aMin.x() <= bMax.x() && bMin.x() <= aMax.x() && aMin.y() <= bMax.y() && bMin.y() <= aMax.y() &&
           aMin.z() <= bMax.z() && bMin.z() <= aMax.z();
}

/// A sweep's sphere moves without turning (Bullet keeps the start's rotation at its end).
btTransform SweepEnd(const btRigidBody& body, const btTransform& predicted) {
    btTransform end = predicted;
    end.setBasis(body.getWorldTransform().getBasis());
    return end;
}

/// Room around the gathered box: the leaves are chosen again by Bullet's own ray test per sweep, so
/// the box only has to hold every leaf that test can accept, rounding included.
constexpr btScalar GatherPadding = 0.01f;

}  // namespace

bool SweepingWorld::SweptMotion(btRigidBody& body, btScalar timeStep, btTransform& predicted) const {
    if (!body.isActive() || body.isStaticOrKinematicObject()) return false;
    body.predictIntegratedTransform(timeStep, predicted);
    const btScalar squareMotion = (predicted.getOrigin() - body.getWorldTransform().getOrigin()).length2();
    const btScalar threshold = body.getCcdSquareMotionThreshold();
    return getDispatchInfo().m_useContinuous && threshold && threshold < squareMotion &&
           body.getCollisionShape()->isConvex();
}

void SweepingWorld::FindSweeps(btScalar timeStep) {
    _sweeps.clear();
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
    for (int index = 0; index < m_nonStaticRigidBodies.size(); ++index) {
        btRigidBody& body = *m_nonStaticRigidBodies[index];
        btTransform predicted;
        if (!SweptMotion(body, timeStep, predicted)) continue;
        _sweeps.emplace_back(&body, predicted);
        const btScalar radius = body.getCcdSweptSphereRadius();
        const btVector3 reach(radius, radius, radius);
        for (const btVector3& point : {body.getWorldTransform().getOrigin(), predicted.getOrigin()}) {
            low.setMin(point - reach);
            high.setMax(point + reach);
        }
    }
    const btVector3 padding(GatherPadding, GatherPadding, GatherPadding);
    if (!_sweeps.empty()) GatherLeaves(btDbvtAabbMm::FromMM(low - padding, high + padding));
}

void SweepingWorld::GatherLeaves(const btDbvtAabbMm& box) {
    // Bullet's ray walk takes a node's second child before its first, the moving objects' tree before
    // the resting ones': a walk that leaves out whole branches meets the rest in the same order.
    _leaves.clear();
    for (const btDbvt& tree : _broadphase.m_sets) {
        if (!tree.m_root) continue;
        _stack.assign(1, tree.m_root);
        while (!_stack.empty()) {
            const btDbvtNode* node = _stack.back();
            _stack.pop_back();
            if (!Overlaps(node->volume, box)) continue;
            if (node->isleaf()) {
                _leaves.push_back(node);
                continue;
            }
            _stack.push_back(node->childs[0]);
            _stack.push_back(node->childs[1]);
        }
    }
}

void SweepingWorld::Sweep(btRigidBody& body, const btTransform& to,
                          btCollisionWorld::ConvexResultCallback& result) {
    const btTransform& from = body.getWorldTransform();
    btSphereShape sphere(body.getCcdSweptSphereRadius());
    // The bounds of the sphere over the motion, and the ray its centre follows, as Bullet's sweep
    // takes them.
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(from, to, 1, linear, angular);
    btTransform turn = btTransform::getIdentity();
    turn.setRotation(from.getRotation());
    btVector3 shapeLow, shapeHigh;
    sphere.calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1, shapeLow, shapeHigh);
    const btVector3 motion = to.getOrigin() - from.getOrigin();
    const btVector3 direction = motion.fuzzyZero() ? btVector3(0, 0, 0) : motion.normalized();
    btVector3 inverse;
    unsigned int signs[3];
    for (int axis = 0; axis < 3; ++axis) {
        inverse[axis] =
            direction[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[axis];
        signs[axis] = inverse[axis] < 0;
    }
    const btScalar length = direction.dot(motion);
    for (const btDbvtNode* leaf : _leaves) {
        const btVector3 bounds[2] = {leaf->volume.Mins() - shapeHigh, leaf->volume.Maxs() - shapeLow};
        btScalar entry = 1;
        if (!btRayAabb2(from.getOrigin(), inverse, signs, bounds, entry, 0, length)) continue;
        if (result.m_closestHitFraction == btScalar(0)) return;  // nothing comes nearer
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(object->getBroadphaseHandle())) continue;
        objectQuerySingle(&sphere, from, to, object, object->getCollisionShape(), object->getWorldTransform(),
                          result, 0);
    }
}

void SweepingWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    FindSweeps(timeStep);
    for (int index = 0; index < m_nonStaticRigidBodies.size(); ++index)
        m_nonStaticRigidBodies[index]->setHitFraction(1);
    for (auto& [body, predicted] : _sweeps) {
        ClosestNotMe result(*body, predicted.getOrigin(), *getBroadphase()->getOverlappingPairCache(),
                            *getDispatcher(), getDispatchInfo().m_allowedCcdPenetration);
        Sweep(*body, SweepEnd(*body, predicted), result);
        if (!result.hasHit() || result.m_closestHitFraction >= 1) continue;
        // A contact at the point where the motion would meet the surface, as far off as it is.
        const btTransform& pose = body->getWorldTransform();
        const btVector3 reach = (predicted.getOrigin() - pose.getOrigin()) * result.m_closestHitFraction;
        const btScalar distance = reach.dot(-result.m_hitNormalWorld);
        btPersistentManifold* manifold = m_dispatcher1->getNewManifold(body, result.m_hitCollisionObject);
        m_predictiveManifolds.push_back(manifold);
        const btVector3 pointOnOther = pose.getOrigin() + reach;
        const btVector3 local = result.m_hitCollisionObject->getWorldTransform().inverse() * pointOnOther;
        btManifoldPoint point(btVector3(0, 0, 0), local, result.m_hitNormalWorld, distance);
        btManifoldPoint& added = manifold->getContactPoint(manifold->addManifoldPoint(point, true));
        added.m_combinedRestitution = 0;
        added.m_combinedFriction = gCalculateCombinedFrictionCallback(body, result.m_hitCollisionObject);
        added.m_positionWorldOnA = pose.getOrigin();
        added.m_positionWorldOnB = pointOnOther;
    }
}

void SweepingWorld::integrateTransforms(btScalar timeStep) {
    if (getApplySpeculativeContactRestitution()) {  // not used: Bullet's own pass does it
        _filter.sweeping = true;
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        _filter.sweeping = false;
        return;
    }
    _filter.sweeping = true;
    FindSweeps(timeStep);
    size_t next = 0;  // the sweeps come in the bodies' order
    for (int index = 0; index < m_nonStaticRigidBodies.size(); ++index) {
        btRigidBody& body = *m_nonStaticRigidBodies[index];
        body.setHitFraction(1);
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        btTransform predicted;
        if (next < _sweeps.size() && _sweeps[next].first == &body) {
            predicted = _sweeps[next++].second;
            ClosestNotMe result(body, predicted.getOrigin(), *getBroadphase()->getOverlappingPairCache(),
                                *getDispatcher(), getDispatchInfo().m_allowedCcdPenetration);
            Sweep(body, SweepEnd(body, predicted), result);
            if (result.hasHit() && result.m_closestHitFraction < 1) {
                // Moved as far as the hit, the rest of the step's motion dropped.
                body.setHitFraction(result.m_closestHitFraction);
                body.predictIntegratedTransform(timeStep * body.getHitFraction(), predicted);
                body.setHitFraction(0);
                body.proceedToTransform(predicted);
                continue;
            }
        } else {
            body.predictIntegratedTransform(timeStep, predicted);
        }
        body.proceedToTransform(predicted);
    }
    _filter.sweeping = false;
}

}  // namespace Engine

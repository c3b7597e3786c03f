// Ray casts, sphere sweeps and overlaps against the world.

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/MeshRayRow.h"
#include "engine/physics/PhysicsState.h"

namespace Engine {
namespace {

using detail::ToBullet;
using detail::ToGlm;

/// Far enough for "unlimited", near enough for single precision.
constexpr float LongestQuery = 100000.0f;

/// Which colliders a query may report.
struct QueryFilter {
    uint32_t layerMask = LayerMask::Everything;
    bool hitTriggers = true;
    // Compared by address only; null leaves nobody out.
    const Rigidbody* ignore = nullptr;

    /// A first cut on the Bullet object: bodies that touch nothing and ignored bodies are skipped.
    bool MayHit(const btCollisionObject* object) const {
        // An object is either a body, which may carry several colliders, or a single collider's
        // own; one that is neither is refused below.
        if (const BodyState* body = BodyOf(object)) {
            return body->component->DetectCollisions() && !body->children.empty() &&
                   body->component != ignore;
        }
        const ColliderState* state = ColliderStateOf(object);
        // A collider that belongs to a body follows that body's collision switch and is ignored
        // along with it.
        return state && (!state->body ||
                         (state->body->component->DetectCollisions() && state->body->component != ignore));
    }
    // The second cut, made once Bullet has told which collider was hit: colliders on one body may
    // differ in layer and trigger flag, which MayHit cannot see from the object.
    bool Accepts(const Collider* collider) const {
        if (!collider || (collider->IsTrigger() && !hitTriggers)) return false;
        if (ignore && collider->AttachedRigidbody() == ignore) return false;
        return (LayerMask::Of(collider->gameObject().Layer()) & layerMask) != 0;
    }
};

// The index Bullet gives for the part that was hit, from which ColliderOf finds the collider; -1
// when Bullet sends no shape details.
int PartOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

/// Ray hits, either only the nearest or the nearest per collider, gathered into storage the world
/// keeps from query to query.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    // Clearing here drops the previous query's hits but keeps their storage, so only one collector
    // at a time may use a given list.
    RayCollector(const QueryFilter& filter, bool all, std::vector<RayHit>& hits)
        : _filter(filter), _all(all), _hits(hits) {
        _hits.clear();
    }

    // Replaces Bullet's own test of collision groups, which therefore do not limit what a ray can
    // find.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return _filter.MayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        Collider* collider = ColliderOf(result.m_collisionObject, PartOf(result.m_localShapeInfo));
        // Returning the unchanged fraction leaves the ray at its present length, so a refused
        // collider does not hide those behind it.
        if (!_filter.Accepts(collider)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_collisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        RayHit& best = HitOf(collider);
        // A new entry has no collider yet and is always filled. An existing one gives way only to
        // a strictly nearer hit, so a mesh crossed at 0.3 and 0.7 keeps 0.3 whichever comes first.
        if (best.collider && best.fraction <= result.m_hitFraction) return m_closestHitFraction;
        best = RayHit{collider, result.m_hitFraction, normal.normalized()};
        // Bullet's hasHit() looks at this member.
        m_collisionObject = result.m_collisionObject;
        // The fraction stays at its starting 1 here, so Bullet goes on reporting hits along the
        // whole ray.
        if (_all) return m_closestHitFraction;
        // Shortens the ray for the rest of the walk, so that Bullet can skip whatever lies beyond
        // this hit.
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }

    /// Sorts the hits nearest first, equal distances in creation order.
    void Sort() {
        // The tie rule keeps the result independent of the order in which Bullet's tree happens to
        // be walked.
        std::sort(_hits.begin(), _hits.end(), [](const RayHit& a, const RayHit& b) {
            return a.fraction != b.fraction ? a.fraction < b.fraction
                                            : a.collider->CreationOrder() < b.collider->CreationOrder();
        });
    }

private:
    // A plain search through the hits so far. The reference holds only until the next entry is
    // added, which may move the list.
    RayHit& HitOf(Collider* collider) {
        for (RayHit& hit : _hits) {
            if (hit.collider == collider) return hit;
        }
        return _hits.emplace_back();
    }

    QueryFilter _filter;
    bool _all;
    std::vector<RayHit>& _hits;
};

// Turns a fraction of the ray into world values: 0.25 of a 40 m ray gives a distance of 10 m and a
// point a quarter of the way from `from` to `to`. `length` must be the distance between those two.
RaycastHit HitAlong(const RayHit& hit, const btVector3& from, const btVector3& to, float length) {
    RaycastHit out;
    out.collider = hit.collider;
    out.rigidbody = hit.collider->AttachedRigidbody();
    out.distance = hit.fraction * length;
    btVector3 point;
    point.setInterpolate3(from, to, hit.fraction);
    out.point = ToGlm(point);
    out.normal = ToGlm(hit.normal);
    return out;
}

// Keeps the one nearest hit of a swept shape, with no list: each accepted hit replaces the last
// and shortens the sweep.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    explicit SweepCollector(const QueryFilter& filter) : _filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return _filter.MayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        Collider* collider = ColliderOf(result.m_hitCollisionObject, PartOf(result.m_localShapeInfo));
        // A start inside a collider is not a hit (as with the engine's casts).
        if (!_filter.Accepts(collider) || result.m_hitFraction <= 0) return m_closestHitFraction;
        // Of two hits at exactly the same fraction the collider created first is kept, whichever
        // Bullet reports first.
        if (hitCollider && result.m_hitFraction == m_closestHitFraction &&
            hitCollider->CreationOrder() < collider->CreationOrder()) {
            return m_closestHitFraction;
        }
        // A normal is a direction, so a local one needs only the object's basis, not its position.
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        hitCollider = collider;
        hitNormal = normal.normalized();
        hitPoint = result.m_hitPointLocal;  // Bullet passes the world point here
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }

    Collider* hitCollider = nullptr;
    btVector3 hitNormal{0, 0, 0};
    btVector3 hitPoint{0, 0, 0};

private:
    QueryFilter _filter;
};

// Collects the collider behind each contact Bullet finds with the probe. A collider touching at
// several points is pushed several times; Overlap removes the repeats afterwards.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const QueryFilter& filter, const btCollisionObject& probe, std::vector<Collider*>& into)
        : found(into), _filter(filter), _probe(probe) {
        found.clear();
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return _filter.MayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* first, int, int firstIndex,
                             const btCollisionObjectWrapper* second, int, int secondIndex) override {
        // The probe can come as either of the two objects, so it is told by its address, and the
        // part index is taken from the other side.
        const bool probeFirst = first->getCollisionObject() == &_probe;
        const btCollisionObject* other =
            probeFirst ? second->getCollisionObject() : first->getCollisionObject();
        Collider* collider = ColliderOf(other, probeFirst ? secondIndex : firstIndex);
        if (_filter.Accepts(collider)) found.push_back(collider);
        return 0;
    }

    std::vector<Collider*>& found;  // the world's storage for overlaps, kept from query to query

private:
    QueryFilter _filter;
    const btCollisionObject& _probe;
};

}  // namespace

namespace {

// Settles the trigger choice once per query: Collide takes triggers, UseGlobal follows the world's
// own setting, and any other value leaves them out.
QueryFilter MakeFilter(uint32_t layerMask, QueryTriggerInteraction triggers, bool hitTriggersByDefault,
                       const Rigidbody* ignore) {
    bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                       (triggers == QueryTriggerInteraction::UseGlobal && hitTriggersByDefault);
    return QueryFilter{layerMask, hitTriggers, ignore};
}

// Guards the normalize calls of the queries, which would divide by zero. A NaN length fails the
// comparison and is refused too.
bool UsableDirection(const glm::vec3& direction) {
    return glm::length(direction) > 1e-12f;
}

float QueryLength(float maxDistance) {
    // NaN needs its own test: it would pass through std::min, and the callers' check for a length
    // of zero or less would not stop it. The 0 returned here makes them report no hit.
    if (std::isnan(maxDistance) || maxDistance < 0) return 0;
    return std::min(maxDistance, LongestQuery);
}

/// Casts the ray and calls `take` with each hit, nearest first (only the nearest unless `all`).
template <class Take>
void CastRay(PhysicsWorld::Impl& impl, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
             const QueryFilter& filter, bool all, const Take& take) {
    if (!UsableDirection(direction)) return;
    float length = QueryLength(maxDistance);
    if (length <= 0) return;
    // The scene's pending changes go into the Bullet world before anything is read from it;
    // without this the ray would meet colliders where they used to be.
    impl.Sync(false);
    btVector3 from = ToBullet(origin);
    btVector3 to = ToBullet(origin + glm::normalize(direction) * length);
    RayCollector collector(filter, all, impl.rayHits);
    // Bullet's default cast against convex shapes (boxes) misses a large face by millimetres; GJK hits
    // it exactly (its normal may tilt by about 1e-3).
    collector.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    impl.world.rayTest(from, to, collector);
    collector.Sort();
    // This walks the world's shared hit list, so `take` must not start another ray query: its
    // collector would clear the list during the loop.
    for (const RayHit& hit : impl.rayHits) {
        take(HitAlong(hit, from, to, length));
        // Even a nearest-only cast can leave several entries, since a far collider may be reported
        // before a nearer one; after the sort the first is the answer.
        if (!all) break;
    }
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, uint32_t layerMask,
                                                QueryTriggerInteraction triggers, const Rigidbody* ignore) {
    std::optional<RaycastHit> nearest;
    // With `all` false the lambda runs at most once, and not at all on a miss, which leaves
    // `nearest` empty.
    CastRay(*_impl, origin, direction, maxDistance,
            MakeFilter(layerMask, triggers, _queriesHitTriggers, ignore), false,
            [&](const RaycastHit& hit) { nearest = hit; });
    return nearest;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

namespace {

/// Gathers the objects whose bounds meet a box, as a query's filter lets them.
class BoxCandidates : public btBroadphaseAabbCallback {
public:
    BoxCandidates(const QueryFilter& filter, std::vector<btCollisionObject*>& into)
        : _filter(filter), _into(into) {
        _into.clear();
    }
    // The filter is applied here because the objects gathered are later tested one by one, without
    // the needsCollision call a world ray test makes. Returning true keeps the broadphase
    // searching.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (_filter.MayHit(object)) _into.push_back(object);
        return true;
    }

private:
    const QueryFilter& _filter;
    std::vector<btCollisionObject*>& _into;
};

// A body counts by its own creation order, not by that of its colliders. An object with neither
// state gets -1 and sorts first.
int64_t CreationOrderOf(const btCollisionObject* object) {
    if (const BodyState* body = BodyOf(object)) return static_cast<int64_t>(body->component->CreationOrder());
    const ColliderState* collider = ColliderStateOf(object);
    return collider ? static_cast<int64_t>(collider->component->CreationOrder()) : -1;
}

// Marks a candidate without a mesh row; no real index reaches this value.
constexpr size_t NoRow = SIZE_MAX;

bool RayMeetsBox(const btVector3& from, const btVector3& to, const btVector3& low, const btVector3& high) {
    // Starting from 0 and 1 confines the test to the ray's own length: a box behind the start or
    // past the end fails, and a start inside the box passes.
    btScalar enter = 0;
    btScalar leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar start = from[axis];
        const btScalar travel = to[axis] - start;
        // A ray that does not move along this axis would divide by zero; it is either between the
        // two faces all the way or never.
        if (travel == 0) {
            if (start < low[axis] || start > high[axis]) return false;
            continue;
        }
        btScalar near = (low[axis] - start) / travel;
        btScalar far = (high[axis] - start) / travel;
        // Travelling in the negative direction meets the high face first.
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        // Equality passes, so a ray that just touches an edge or a flat box still counts.
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace

// Casts a row of parallel rays of equal length and gives each its nearest hit, at the index of its
// origin. The broadphase is asked once for the box around the whole row, and each ray is then
// tested against those candidates only.
void PhysicsWorld::RaycastEach(std::span<const glm::vec3> origins, const glm::vec3& direction,
                               float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers,
                               std::vector<std::optional<RaycastHit>>& hits) {
    // Done before the early return, so the list has the right size and no stale hits even when
    // nothing is cast.
    hits.assign(origins.size(), std::nullopt);
    const float length = QueryLength(maxDistance);
    if (origins.empty() || !UsableDirection(direction) || length <= 0) return;
    _impl->Sync(false);
    const QueryFilter filter = MakeFilter(layerMask, triggers, _queriesHitTriggers, nullptr);
    const glm::vec3 along = glm::normalize(direction) * length;
    // The first ray seeds the box, which is why an empty row has to return earlier.
    glm::vec3 low = glm::min(origins.front(), origins.front() + along);
    glm::vec3 high = glm::max(origins.front(), origins.front() + along);
    for (const glm::vec3& origin : origins) {
        low = glm::min(low, glm::min(origin, origin + along));
        high = glm::max(high, glm::max(origin, origin + along));
    }
    std::vector<btCollisionObject*>& candidates = _impl->rayCandidates;
    BoxCandidates gather(filter, candidates);
    _impl->world.getBroadphase()->aabbTest(ToBullet(low), ToBullet(high), gather);
    // In creation order, so that of equal hits the first created stays (later ones must be nearer).
    std::sort(candidates.begin(), candidates.end(),
              [](const btCollisionObject* a, const btCollisionObject* b) {
                  return CreationOrderOf(a) < CreationOrderOf(b);
              });
    std::vector<btVector3>& starts = _impl->rayStarts;
    std::vector<btVector3>& ends = _impl->rayEnds;
    starts.clear();
    ends.clear();
    // Starts and ends keep the order of the origins: Gather pairs them by index, and each ray
    // later passes the same values to Cast.
    for (const glm::vec3& origin : origins) {
        starts.push_back(ToBullet(origin));
        ends.push_back(ToBullet(origin + along));
    }
    // A mesh's tree is walked once for the whole row (the ground and the road: most of the rays' work).
    std::vector<MeshRayRow>& rows = _impl->rayRows;
    std::vector<size_t>& rowOf = _impl->rayRowOf;
    rowOf.assign(candidates.size(), NoRow);
    // Counts the rows used by this query. The list never shrinks, so rows left from a longer query
    // wait with their storage for the next one.
    size_t rowCount = 0;
    for (size_t candidate = 0; candidate < candidates.size(); ++candidate) {
        if (!MeshRayRow::Handles(*candidates[candidate])) continue;
        // Growing the list may move its rows, so candidates remember an index and not a pointer.
        if (rowCount == rows.size()) rows.emplace_back();
        rows[rowCount].Gather(*candidates[candidate], starts, ends);
        rowOf[candidate] = rowCount++;
    }
    for (size_t index = 0; index < origins.size(); ++index) {
        const btVector3& from = starts[index];
        const btVector3& to = ends[index];
        // A new collector for each ray empties the shared hit list and starts again at the full
        // length. It then serves all the candidates, so a hit on one shortens the ray for those
        // after it.
        RayCollector collector(filter, false, _impl->rayHits);
        collector.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        // A ray has no orientation; only the origins of the two poses matter.
        const btTransform fromPose(btQuaternion::getIdentity(), from);
        const btTransform toPose(btQuaternion::getIdentity(), to);
        for (size_t candidate = 0; candidate < candidates.size(); ++candidate) {
            btCollisionObject* object = candidates[candidate];
            const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
            // The candidates met the box around the whole row, which says nothing about this one
            // ray; the cheap test spares it the exact ones.
            if (!RayMeetsBox(from, to, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
            if (rowOf[candidate] != NoRow) {
                rows[rowOf[candidate]].Cast(from, to, collector);
            } else {
                // Objects that MeshRayRow does not handle go through Bullet's ordinary test and
                // report to the same collector.
                btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                                object->getWorldTransform(), collector);
            }
        }
        collector.Sort();
        // The hit is copied out now, as the next ray's collector clears the list. A ray without
        // hits keeps its empty entry.
        if (!_impl->rayHits.empty()) hits[index] = HitAlong(_impl->rayHits.front(), from, to, length);
    }
}

// Gives at most one hit per collider, its nearest, so the far side of a mesh that the ray also
// crosses is not listed.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    CastRay(*_impl, origin, direction, maxDistance,
            MakeFilter(layerMask, triggers, _queriesHitTriggers, nullptr), true,
            [&](const RaycastHit& hit) { hits.push_back(hit); });
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius,
                                                   const glm::vec3& direction, float maxDistance,
                                                   uint32_t layerMask, QueryTriggerInteraction triggers,
                                                   const Rigidbody* ignore) {
    float length = QueryLength(maxDistance);
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (!UsableDirection(direction) || length <= 0 || !(radius > 0)) return std::nullopt;
    _impl->Sync(false);
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    btTransform to(btQuaternion::getIdentity(), ToBullet(origin + glm::normalize(direction) * length));
    SweepCollector collector(MakeFilter(layerMask, triggers, _queriesHitTriggers, ignore));
    // Both poses have the same rotation, so the sphere only slides from one to the other.
    _impl->world.convexSweepTest(&sphere, from, to, collector);
    if (!collector.hitCollider) return std::nullopt;
    RaycastHit hit;
    hit.collider = collector.hitCollider;
    hit.rigidbody = hit.collider->AttachedRigidbody();
    // The distance travelled by the sphere's centre, not the distance to the contact: a radius of
    // 0.5 swept straight at a wall 10 m away gives about 9.5, while the point lies on the wall.
    hit.distance = collector.m_closestHitFraction * length;
    hit.point = ToGlm(collector.hitPoint);
    hit.normal = ToGlm(collector.hitNormal);
    return hit;
}

namespace {

/// The colliders that overlap the shape, in creation order, each once.
void Overlap(PhysicsWorld::Impl& impl, btCollisionShape& shape, const btTransform& pose,
             const QueryFilter& filter, std::vector<Collider*>& colliders) {
    impl.Sync(false);
    // A temporary object that is never added to the world; the shape and the probe need to live
    // only until contactTest returns.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCollector collector(filter, probe, colliders);
    impl.world.contactTest(&probe, collector);
    // std::unique drops only neighbouring repeats, so the sort must come first: contacts with A,
    // B, A become A, A, B and then A, B.
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider* a, const Collider* b) { return a->CreationOrder() < b->CreationOrder(); });
    colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());
}

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    std::vector<Collider*> colliders;
    OverlapBox(colliders, center, halfExtents, rotation, layerMask, triggers);
    return colliders;
}

// Replaces whatever the caller's vector held but reuses its storage, so a caller that asks every
// step can avoid new allocations.
void PhysicsWorld::OverlapBox(std::vector<Collider*>& colliders, const glm::vec3& center,
                              const glm::vec3& halfExtents, const glm::quat& rotation, uint32_t layerMask,
                              QueryTriggerInteraction triggers) {
    // Negative half extents describe the same box, while Bullet expects positive ones.
    btBoxShape box(ToBullet(glm::abs(halfExtents)));
    Overlap(*_impl, box, ToBullet(center, rotation),
            MakeFilter(layerMask, triggers, _queriesHitTriggers, nullptr), colliders);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    // A negative radius becomes 0, so the query still runs, with a sphere shrunk to its centre;
    // SphereCast instead returns at once for such a radius.
    btSphereShape sphere(std::max(radius, 0.0f));
    std::vector<Collider*> colliders;
    Overlap(*_impl, sphere, btTransform(btQuaternion::getIdentity(), ToBullet(center)),
            MakeFilter(layerMask, triggers, _queriesHitTriggers, nullptr), colliders);
    return colliders;
}

}  // namespace Engine

#pragma once

// The Bullet side of the physics components (engine/physics internals only).

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshRayRow.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SweepingWorld.h"

namespace Engine {

struct BodyState;

/// What a Bullet collision object stands for: its user index says which.
enum class ObjectKind : int { Body = 1, Collider = 2 };

/// A pose as the scene reads it: to notice when code moved an object.
struct ObservedPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    bool operator==(const ObservedPose&) const = default;
};

struct ColliderState {
    Collider* component = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    /// Static scenery and trigger volumes are Bullet objects of their own; the other colliders of a
    /// body are children of its compound shape.
    std::unique_ptr<btCollisionObject> object;
    BodyState* body = nullptr;
    /// The body it belongs to as last found up its hierarchy, and the versions that finding saw.
    BodyState* owner = nullptr;
    uint64_t ownerHierarchy = 0;
    uint64_t ownerBodies = 0;
    int childIndex = -1;
    uint64_t builtVersion = 0;
    glm::vec3 builtScale{0.0f};
    bool builtConvex = false;
    bool builtTrigger = false;
    int layer = 0;
    uint64_t seenChanges = 0;  // its transform's world change count when the last sync took it in
    const LayerCollisionMatrix* matrix = nullptr;  // its world's, for the compound children's filter
    /// World pose (own object) or pose relative to the body's object (compound child).
    ObservedPose pose;
    bool OwnsObject() const { return object != nullptr; }
};

struct BodyState {
    Rigidbody* component = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // null when it carries one shape directly (or none)
    btEmptyShape empty;
    bool direct = false;                                         // carries its one collider's shape itself
    std::vector<ColliderState*> children;                        // compound child order
    btTransform centerOfMassFrame = btTransform::getIdentity();  // relative to the object's frame
    btVector3 inertia{1, 1, 1};
    bool shapeDirty = true;
    bool inWorld = false;
    uint32_t layers = 0;  // the layers of its colliders (the broadphase pairs it by any of them)
    bool layersChanged = false;
    bool detectCollisions = true;
    /// Held by a joint to another body (or the world), as of this step: it falls asleep after
    /// Bullet's time rather than a free body's.
    bool heldByJoint = false;
    ObservedPose written;         // the object's pose as read back after the last write
    uint64_t writtenChanges = 0;  // its transform's world change count when `written` was read
    btVector3 velocityBeforeStep{0, 0, 0};
    std::optional<glm::vec3> targetPosition;
    std::optional<glm::quat> targetRotation;

    /// Reads the object's pose back into `written`; while the transform's change count stays, it
    /// is still that pose.
    void NoteWritten() {
        const Transform& transform = component->transform();
        written = ObservedPose{transform.Position(), transform.Rotation(), glm::vec3(1.0f)};
        writtenChanges = transform.WorldChangeCount();
    }
    btTransform ObjectTransform() const { return body->getWorldTransform() * centerOfMassFrame.inverse(); }
    bool IsDynamic() const { return !component->IsKinematic(); }
};

struct JointState {
    Joint* component = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;
    BodyState* own = nullptr;
    BodyState* connected = nullptr;
    glm::vec3 lastForce{0.0f};
    glm::vec3 lastTorque{0.0f};
    bool dirty = true;
    bool broken = false;
    bool warned = false;
};

/// Colliders in contact, keyed by their creation order (lower first) so that events come in a
/// stable order.
using PairKey = std::pair<uint64_t, uint64_t>;
struct ContactPair {
    PairKey key;
    Ref<Collider> first;
    Ref<Collider> second;
    std::vector<ContactPoint> contacts;  // as `first` sees them
    glm::vec3 impulseOnFirst{0.0f};
    bool forgotten = false;  // one of its colliders left the world since the pair was made
};

/// The contact pairs of one step, in key order once Sort() has run. Clearing keeps the pairs'
/// storage (and their contact lists'), so a step that meets no more pairs than before allocates
/// nothing.
class ContactPairs {
public:
    void Clear();
    /// Makes slots for this many pairs ahead, so that a step with more pairs than any before it
    /// (the car meeting a new piece's parts) takes no new storage.
    void Reserve(size_t pairs);
    /// The pair of `key`, added (empty) when it is new.
    ContactPair& Find(const PairKey& key, bool& added);
    void Sort();
    /// After Sort(); a forgotten pair counts only `evenForgotten`.
    bool Contains(const PairKey& key, bool evenForgotten = false) const;
    /// Marks the pairs of the collider with this creation order forgotten: they count as gone from
    /// the next step on, while the walks of this step keep their places.
    void Forget(uint64_t order);
    ContactPair* begin() { return _pairs.data(); }
    ContactPair* end() { return _pairs.data() + _count; }

private:
    void AddSlot();

    std::vector<ContactPair> _pairs;  // the first _count are in use
    size_t _count = 0;
    size_t _lastFound = 0;  // contacts come in runs of one pair
};

/// One collider's nearest hit along a ray (PhysicsQueries.cpp).
struct RayHit {
    Collider* collider = nullptr;
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
};

/// Whether a Bullet body is a body held by a joint (see BodyState::heldByJoint).
bool HeldByJoint(const btRigidBody& body);

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const LayerCollisionMatrix& matrix) : _matrix(matrix) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

    /// Set while Bullet clamps the motion of fast bodies at what they would hit: then only scenery
    /// (static and kinematic objects) stops a body (see SweepingWorld).
    bool sweeping = false;

private:
    const LayerCollisionMatrix& _matrix;
};

struct PhysicsWorld::Impl {
    explicit Impl(const LayerCollisionMatrix& matrix);
    ~Impl();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    SweepingWorld world{&dispatcher, &broadphase, &solver, &configuration, &HeldByJoint, filter};

    // Each in the creation order of its components.
    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<std::unique_ptr<ColliderState>> colliders;
    /// States of colliders that left, cleared, for the next to join (a pick-up's or a waypoint's
    /// trigger switched off and on again takes no new one); at most SpareColliderStates of them.
    std::vector<std::unique_ptr<ColliderState>> spareColliders;
    static constexpr size_t SpareColliderStates = 32;
    std::vector<std::unique_ptr<JointState>> joints;
    bool structureChanged = true;
    uint64_t bodiesVersion = 1;  // rises as bodies join and leave

    // This step's pairs and the last step's, kept from step to step.
    ContactPairs triggerPairs;
    ContactPairs collisionPairs;
    ContactPairs previousTriggerPairs;
    ContactPairs previousCollisionPairs;
    // Room made ahead: more pairs in a step, and more components on a touched object, than a drive
    // has had at once.
    static constexpr size_t ContactPairsAhead = 64;
    static constexpr size_t ComponentsNotifiedAhead = 32;
    /// And more hits along a ray, and more colliders near a row of rays, than a drive has met.
    static constexpr size_t RayHitsAhead = 64;
    static constexpr size_t RayCandidatesAhead = 256;
    /// A row's rays (the autopilot's probes) and the meshes it meets, walked once each.
    static constexpr size_t RowRaysAhead = 64;
    static constexpr size_t RowMeshesAhead = 4;
    Collision collisionScratch;                             // handed to OnCollisionEnter
    std::vector<std::shared_ptr<Component>> notifyScratch;  // the components a callback goes to
    std::vector<std::pair<int, BodyState*>> writeOrder;     // WriteBack's order of the bodies
    std::vector<RayHit> rayHits;                            // a ray query's hits
    std::vector<btCollisionObject*> rayCandidates;          // what a row of rays may meet
    std::vector<btVector3> rayStarts, rayEnds;              // a row's rays
    std::vector<MeshRayRow> rayRows;                        // its candidates' meshes, walked once
    std::vector<size_t> rayRowOf;                           // each candidate's row, or none

    // Taking in changes (PhysicsSync.cpp). `poses`: also objects moved by code since the last step.
    void Sync(bool poses);
    void SyncCollider(ColliderState& state, bool poses);
    bool ColliderUnchanged(ColliderState& state, BodyState* owner) const;
    static void NoteSeen(ColliderState& state);
    void SyncChangedCollider(ColliderState& state, BodyState* owner, bool poses);
    void PlaceOwnObject(ColliderState& state, bool poses);
    void RebuildBody(BodyState& state);
    void SyncBodyPose(BodyState& state);
    void SyncJoint(JointState& state);
    void ReAdd(BodyState& state);
    static uint32_t LayersOf(const BodyState& state);
    void ReAdd(ColliderState& state);
    void Detach(ColliderState& state);
    void WakeTouching(const btCollisionObject& object);
    BodyState* OwnerOf(ColliderState& state) const;
    // The step (PhysicsStep.cpp).
    void ApplyDrag(float deltaTime);
    void MarkBodiesHeldByJoints();
    void WriteBack();
    // Contacts and callbacks (PhysicsEvents.cpp).
    void DeliverContactEvents();
    void LimitJointImpulses(float deltaTime);
    void BreakJoints();
};

/// The collider a Bullet hit stands for (`part` is the compound child index for a body).
Collider* ColliderOf(const btCollisionObject* object, int part);
BodyState* BodyOf(const btCollisionObject* object);
ColliderState* ColliderStateOf(const btCollisionObject* object);

}  // namespace Engine

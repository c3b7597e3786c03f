/*
 * Registers bodies, colliders and joints with a Bullet dynamics world, steps that world, and
 * decides which objects may touch and with what materials. Adding a component creates a state,
 * links the two both ways and files it in creation order; joining the simulation is left to
 * Impl::Sync, which runs at the start of a step or on request. Removing a component takes its
 * Bullet side out of the world before the state is freed or reused. The pair filter and Bullet's
 * global hooks find their way from a Bullet object or shape back to its state through its user
 * pointer, so that link must hold for as long as Bullet knows the object.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsState.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace Engine {
namespace {

// Keeps the list sorted, which it must already be: with orders 3 and 7 present, a component of
// order 5 goes in before 7. A component that is disabled and enabled again thus returns to its old
// place rather than to the end. Only the owning pointers shift; the states stay where they are, so
// raw pointers to them remain valid.
template <class State, class Component>
void InsertInCreationOrder(std::vector<std::unique_ptr<State>>& states, std::unique_ptr<State> state,
                           const Component& component) {
    auto position = std::upper_bound(states.begin(), states.end(), component.CreationOrder(),
                                     [](uint64_t order, const std::unique_ptr<State>& other) {
                                         return order < other->component->CreationOrder();
                                     });
    states.insert(position, std::move(state));
}

// Finds the state by its component's address and hands ownership to the caller, or returns null
// when the component has none here. A caller that ignores the result destroys the state on the
// spot.
template <class State, class Component>
std::unique_ptr<State> TakeOut(std::vector<std::unique_ptr<State>>& states, const Component& component) {
    auto found = std::find_if(states.begin(), states.end(), [&](const std::unique_ptr<State>& state) {
        return state->component == &component;
    });
    if (found == states.end()) return nullptr;
    // Moved out before the erase, which would otherwise destroy the state along with its slot.
    std::unique_ptr<State> taken = std::move(*found);
    // Erasing shifts the rest down without reordering them, so the creation order holds.
    states.erase(found);
    return taken;
}

// Declared ahead because Impl's constructor installs these functions as Bullet hooks before their
// definitions appear.
bool ChildLayersCollide(const btCollisionShape* first, const btCollisionShape* second);
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* first, int firstPart,
                      int firstIndex, const btCollisionObjectWrapper* second, int secondPart,
                      int secondIndex);
btScalar CombinedFriction(const btCollisionObject* first, const btCollisionObject* second);
btScalar CombinedBounciness(const btCollisionObject* first, const btCollisionObject* second);

}  // namespace

// _matrix is declared after _impl and so is not constructed yet at this point: Impl's constructor
// may bind the reference but must not read the matrix.
PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>(_matrix)) {}

// Unlinks the components that are still registered; their pointers would otherwise lead to states
// that are freed with _impl right after this body.
PhysicsWorld::~PhysicsWorld() {
    for (auto& state : _impl->bodies) {
        state->component->_state.Set(nullptr);
        state->component->_world.Set(nullptr);
    }
    for (auto& state : _impl->colliders) {
        state->component->_state.Set(nullptr);
        state->component->_world.Set(nullptr);
    }
    for (auto& state : _impl->joints) {
        state->component->_state.Set(nullptr);
        state->component->_world.Set(nullptr);
    }
}

PhysicsWorld* PhysicsWorld::Find(const Runtime& runtime) {
    return runtime.FindSystem<PhysicsWorld>();
}

PhysicsWorld& PhysicsWorld::Of(const Runtime& runtime) {
    PhysicsWorld* world = Find(runtime);
    if (!world) throw std::logic_error("the runtime has no physics world (add one with Runtime::AddSystem)");
    return *world;
}

glm::vec3 PhysicsWorld::Gravity() const {
    return detail::ToGlm(_impl->world.getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _impl->world.setGravity(detail::ToBullet(gravity));
    // Bullet passes a new gravity on only to bodies that are awake, so every body is marked for
    // the next sync.
    for (auto& state : _impl->bodies) state->shapeDirty = true;  // bodies without gravity keep none
    _impl->structureChanged = true;
}

// Bullet asks the pair filter when two bounds begin to overlap, not again while they stay so.
// Adding the objects anew makes it ask again under the changed matrix.
void PhysicsWorld::CollisionMatrixChanged() {
    for (auto& state : _impl->bodies) _impl->ReAdd(*state);
    for (auto& state : _impl->colliders) _impl->ReAdd(*state);
}

// Passing true takes in the objects' poses as well as structural changes; SyncStructure passes
// false and leaves the poses alone.
void PhysicsWorld::SyncTransforms() {
    _impl->Sync(true);
}

bool PhysicsWorld::StructurePending() const {
    return _impl->structureChanged;
}

void PhysicsWorld::SyncStructure() {
    _impl->Sync(false);
}

// Counts registered states, including those that the next sync has yet to put into the simulation.
// The other two counts work the same way.
size_t PhysicsWorld::BodyCount() const {
    return _impl->bodies.size();
}
size_t PhysicsWorld::ColliderCount() const {
    return _impl->colliders.size();
}
size_t PhysicsWorld::JointCount() const {
    return _impl->joints.size();
}

BodyState* PhysicsWorld::Internals(const Rigidbody& body) {
    return body._state.Get();
}

// The order matters: changes go in first so that drag, joints and wheels act on the current set of
// bodies, and the poses are written back before any joint or contact callback runs, so handlers
// see the result of this step.
void PhysicsWorld::FixedStep(float deltaTime) {
    // A step of no length does nothing at all: no sync, no write-back and no events.
    if (deltaTime <= 0) return;
    _impl->Sync(true);
    _impl->ApplyDrag(deltaTime);
    _impl->LimitJointImpulses(deltaTime);
    _impl->MarkBodiesHeldByJoints();
    _wheels.BeforeStep(*this, deltaTime);
    // With zero substeps allowed, Bullet takes the given time as one variable step: 0.02 advances
    // the world by exactly 0.02, with nothing accumulated or interpolated.
    _impl->world.stepSimulation(deltaTime, 0, deltaTime);
    _impl->WriteBack();
    _impl->BreakJoints();
    _impl->DeliverContactEvents();
}

void PhysicsWorld::Add(Rigidbody& component) {
    // A component that already has a state is left alone, so adding twice is harmless.
    if (component._state) return;
    auto state = std::make_unique<BodyState>();
    state->component = &component;
    // The body starts on the state's own empty shape and without a motion state, so Bullet neither
    // reads nor writes poses by itself.
    btRigidBody::btRigidBodyConstructionInfo info(component.Mass(), nullptr, &state->empty);
    state->body = std::make_unique<btRigidBody>(info);
    state->body->setUserPointer(state.get());
    // The index tells BodyOf what the user pointer may be cast to; the two must always match.
    state->body->setUserIndex(static_cast<int>(ObjectKind::Body));
    // Takes up the velocities that Remove stored in the component, so motion survives disabling
    // and enabling.
    state->body->setLinearVelocity(detail::ToBullet(component._velocity));
    state->body->setAngularVelocity(detail::ToBullet(component._angularVelocity));
    // Well below Bullet's defaults of 0.8 and 1, so a body must be almost still before it may fall
    // asleep.
    state->body->setSleepingThresholds(0.1f, 0.1f);
    state->body->setDamping(0, 0);  // drag is applied the engine's way, see ApplyDrag
    state->body->setCollisionFlags(state->body->getCollisionFlags() |
                                   btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);  // see CombineMaterials
    component._state.Set(state.get());
    component._world.Set(this);
    InsertInCreationOrder(_impl->bodies, std::move(state), component);
    ++_impl->bodiesVersion;
    _impl->structureChanged = true;
}

// Frees the body but leaves its joints and colliders registered, marked to be built again.
// Everything that points at the state has to let go of it before TakeOut destroys it.
void PhysicsWorld::Remove(Rigidbody& component) {
    BodyState* state = component._state.Get();
    if (!state) return;
    // Saved while the Bullet body still exists; a later Add starts from these values.
    component._velocity = detail::ToGlm(state->body->getLinearVelocity());
    component._angularVelocity = detail::ToGlm(state->body->getAngularVelocity());
    // A constraint refers to both of its bodies, so it goes whether this one is the joint's own or
    // the connected one. The joint's state stays, marked dirty.
    for (auto& joint : _impl->joints) {
        if (joint->own != state && joint->connected != state) continue;
        if (joint->constraint) _impl->world.removeConstraint(joint->constraint.get());
        joint->constraint.reset();
        joint->own = joint->connected = nullptr;
        joint->dirty = true;
    }
    for (auto& collider : _impl->colliders) {
        if (collider->body != state) continue;
        collider->body = nullptr;
        collider->builtVersion = 0;  // rebuilt as scenery or for another body at the next sync
    }
    if (state->inWorld) _impl->world.removeRigidBody(state->body.get());
    component._state.Set(nullptr);
    component._world.Set(nullptr);
    // The returned state is dropped here, which destroys the Bullet body; `state` dangles from
    // this line on.
    TakeOut(_impl->bodies, component);
    ++_impl->bodiesVersion;
    _impl->structureChanged = true;
}

void PhysicsWorld::Add(Collider& component) {
    if (component._state) return;
    std::unique_ptr<ColliderState> state;
    // Reuses a state left by a removed collider when there is one, which saves an allocation for
    // colliders that come and go.
    if (_impl->spareColliders.empty()) {
        state = std::make_unique<ColliderState>();
    } else {
        state = std::move(_impl->spareColliders.back());
        _impl->spareColliders.pop_back();
    }
    state->component = &component;
    // Also marks the state as a real collider: ChildLayersCollide lets shapes without a matrix
    // through as query probes.
    state->matrix = &_matrix;
    component._state.Set(state.get());
    component._world.Set(this);
    InsertInCreationOrder(_impl->colliders, std::move(state), component);
    _impl->structureChanged = true;
}

void PhysicsWorld::Remove(Collider& component) {
    if (!component._state) return;
    std::unique_ptr<ColliderState> state = TakeOut(_impl->colliders, component);
    component._state.Set(nullptr);
    component._world.Set(nullptr);
    // Pairs are kept by creation order, not by pointer, so the removed collider's entries are
    // dropped by that number.
    _impl->triggerPairs.Forget(component.CreationOrder());
    _impl->collisionPairs.Forget(component.CreationOrder());
    // Must come before the reset below, which clears what the state still holds of its Bullet
    // side.
    _impl->Detach(*state);
    _impl->structureChanged = true;
    // A spare is reset to a fresh state so that its next user inherits nothing. Once the store is
    // full, the state is simply freed at the end of the scope.
    if (_impl->spareColliders.size() < Impl::SpareColliderStates) {
        *state = ColliderState{};
        _impl->spareColliders.push_back(std::move(state));
    }
}

void PhysicsWorld::Add(Joint& component) {
    if (component._state) return;
    auto state = std::make_unique<JointState>();
    state->component = &component;
    component._state.Set(state.get());
    component._world.Set(this);
    InsertInCreationOrder(_impl->joints, std::move(state), component);
    _impl->structureChanged = true;
}

void PhysicsWorld::Remove(Joint& component) {
    if (!component._state) return;
    std::unique_ptr<JointState> state = TakeOut(_impl->joints, component);
    // The world must let go of the constraint before the state, which owns it, is destroyed at the
    // end of this method.
    if (state->constraint) _impl->world.removeConstraint(state->constraint.get());
    component._state.Set(nullptr);
    component._world.Set(nullptr);
}

PhysicsWorld::Impl::Impl(const LayerCollisionMatrix& matrix) : filter(matrix) {
    spareColliders.reserve(SpareColliderStates);
    // Room for a pair's points as the pair slots have it (ContactPairs), so handing a collision on
    // takes no new storage.
    collisionScratch.contacts.reserve(2 * MANIFOLD_CACHE_SIZE);
    for (ContactPairs* pairs :
         {&triggerPairs, &collisionPairs, &previousTriggerPairs, &previousCollisionPairs})
        pairs->Reserve(ContactPairsAhead);
    notifyScratch.reserve(ComponentsNotifiedAhead);
    rayHits.reserve(RayHitsAhead);
    rayCandidates.reserve(RayCandidatesAhead);
    rayStarts.reserve(RowRaysAhead);
    rayEnds.reserve(RowRaysAhead);
    rayRowOf.reserve(RayCandidatesAhead);
    rayRows.resize(RowMeshesAhead);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes the bounds of active objects only; a sleeping object moved by code
    // needs its bounds updated explicitly.
    world.setForceUpdateAllAabbs(false);
    // Bullet's hooks are plain functions; this one reads everything from the shapes it is given.
    gCompoundChildShapePairCallback = ChildLayersCollide;
    gCompoundCompoundChildShapePairCallback = ChildLayersCollide;
    // These hooks are global to the process. Each world installs the same functions and none
    // removes them, so several worlds can share them. Bullet calls this one only for objects that
    // carry the custom material flag.
    gContactAddedCallback = CombineMaterials;
    gCalculateCombinedFrictionCallback = CombinedFriction;
    gCalculateCombinedRestitutionCallback = CombinedBounciness;
}

// Empties the Bullet world before the states that own its objects go, constraints first because
// they refer to the bodies. Objects that never joined the world are skipped.
PhysicsWorld::Impl::~Impl() {
    for (auto& state : joints) {
        if (state->constraint) world.removeConstraint(state->constraint.get());
    }
    for (auto& state : bodies) {
        if (state->inWorld) world.removeRigidBody(state->body.get());
    }
    for (auto& state : colliders) {
        if (state->object) world.removeCollisionObject(state->object.get());
    }
}

namespace {

/// One side of a possible contact pair, as the filter sees it.
struct PairSide {
    const BodyState* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
    bool detects = true;
    uint32_t layers = 0;
};

// Tests whether any layer set in `first` collides with any set in `second`. With first = 5 (layers
// 0 and 2) and second = 2 (layer 1), it checks layer 1 in the masks of layers 0 and 2. An empty
// set collides with nothing.
bool AnyLayersCollide(const LayerCollisionMatrix& matrix, uint32_t first, uint32_t second) {
    for (int layer = 0; layer < 32; ++layer) {
        if ((first >> layer & 1u) && (matrix.MaskOf(layer) & second)) return true;
    }
    return false;
}

/// Bullet asks this of each child of a compound shape against the other shape: the colliders of a
/// body each keep their own layer.
bool ChildLayersCollide(const btCollisionShape* first, const btCollisionShape* second) {
    auto* a = static_cast<const ColliderState*>(first->getUserPointer());
    auto* b = static_cast<const ColliderState*>(second->getUserPointer());
    if (!a || !b || !a->matrix) return true;  // a query's probe
    return a->matrix->Collides(a->layer, b->layer);
}

/// The collider a contact's side stands for: a body's child shape, or an object of its own (whose
/// triangle of a mesh Bullet hands over in place of the mesh).
const Collider* ColliderOfSide(const btCollisionObjectWrapper* side) {
    if (auto* state = static_cast<const ColliderState*>(side->getCollisionShape()->getUserPointer())) {
        return state->component;
    }
    const ColliderState* own = ColliderStateOf(side->getCollisionObject());
    return own ? own->component : nullptr;
}

/// A contact with one triangle of a mesh takes the normal of the surface where the triangle meets
/// its neighbours: a box sliding across the mesh's inner edges does not catch on them.
void SmoothMeshEdges(btManifoldPoint& point, const btCollisionObjectWrapper* mesh,
                     const btCollisionObjectWrapper* other, int part, int index) {
    const int meshType = mesh->getCollisionObject()->getCollisionShape()->getShapeType();
    if (mesh->getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE ||
        (meshType != TRIANGLE_MESH_SHAPE_PROXYTYPE && meshType != SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE)) {
        return;
    }
    btAdjustInternalEdgeContacts(point, mesh, other, part, index, BT_TRIANGLE_CONCAVE_DOUBLE_SIDED);
}

/// Gives each new contact point the friction and bounce of the two colliders' materials.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* first, int firstPart,
                      int firstIndex, const btCollisionObjectWrapper* second, int secondPart,
                      int secondIndex) {
    // Called once for each side, since either may be the mesh; the call returns at once when its
    // side is not a mesh triangle.
    SmoothMeshEdges(point, first, second, firstPart, firstIndex);
    SmoothMeshEdges(point, second, first, secondPart, secondIndex);
    const Collider* a = ColliderOfSide(first);
    const Collider* b = ColliderOfSide(second);
    // The point then keeps the values Bullet computed for the whole objects through
    // CombinedFriction and CombinedBounciness.
    if (!a || !b) return false;
    point.m_combinedFriction = PhysicsMaterial::CombinedFriction(a->Material(), b->Material());
    point.m_combinedRestitution = PhysicsMaterial::CombinedBounciness(a->Material(), b->Material());
    return true;
}

/// The material of a whole Bullet object: Bullet asks for it where it knows no child shape (the
/// contacts it predicts for fast bodies); a compound of several colliders counts as the default.
PhysicsMaterial MaterialOf(const btCollisionObject* object) {
    const BodyState* body = BodyOf(object);
    // Part -1 names no child, so ColliderOf can only answer for a collider with its own object or
    // for a direct body's single collider.
    const Collider* collider = body && !body->direct ? nullptr : ColliderOf(object, -1);
    return collider ? collider->Material() : PhysicsMaterial();
}

btScalar CombinedFriction(const btCollisionObject* first, const btCollisionObject* second) {
    return PhysicsMaterial::CombinedFriction(MaterialOf(first), MaterialOf(second));
}

btScalar CombinedBounciness(const btCollisionObject* first, const btCollisionObject* second) {
    return PhysicsMaterial::CombinedBounciness(MaterialOf(first), MaterialOf(second));
}

// Describes either kind of object for the filter. A collider with an object of its own is never
// marked dynamic, even when its body is; it carries the body along instead, which the filter's
// last rule relies on.
PairSide SideOf(const btCollisionObject* object) {
    PairSide side;
    if (const BodyState* body = BodyOf(object)) {
        side.body = body;
        side.dynamic = body->IsDynamic();
        // A body without colliders has nothing to touch and forms no pairs.
        side.detects = body->detectCollisions && !body->children.empty();
        side.layers = body->layers;
    } else if (const ColliderState* collider = ColliderStateOf(object)) {
        side.body = collider->body;
        side.trigger = collider->builtTrigger;
        side.detects = !collider->body || collider->body->detectCollisions;
        side.layers = LayerMask::Of(collider->layer);
    } else {
        // An object of neither kind takes part in no pair.
        side.detects = false;
    }
    return side;
}

}  // namespace

// Decides whether two objects with overlapping bounds become a pair at all. For example, a
// kinematic body and a scenery trigger pass by the last rule, while a kinematic body and solid
// scenery, or two scenery triggers, do not.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    PairSide a = SideOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    PairSide b = SideOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a.detects || !b.detects) return false;
    if (a.body && a.body == b.body) return false;  // a body never touches its own trigger volumes
    // A coarse test for bodies with colliders on several layers: one colliding combination lets
    // the whole pair in, and ChildLayersCollide then sorts out the children.
    if (!AnyLayersCollide(_matrix, a.layers, b.layers)) return false;
    // While `sweeping` is set, pairs of two dynamic bodies are left out.
    if (sweeping && a.dynamic && b.dynamic) return false;
    if (a.dynamic || b.dynamic) return true;
    // Between static scenery and kinematic bodies only trigger volumes report, and only when a body
    // takes part.
    return (a.trigger || b.trigger) && (a.body || b.body);
}

// The user index is checked before the cast because bodies and colliders both keep their state in
// the same untyped pointer. Null gives null.
BodyState* BodyOf(const btCollisionObject* object) {
    if (!object || object->getUserIndex() != static_cast<int>(ObjectKind::Body)) return nullptr;
    return static_cast<BodyState*>(object->getUserPointer());
}

ColliderState* ColliderStateOf(const btCollisionObject* object) {
    if (!object || object->getUserIndex() != static_cast<int>(ObjectKind::Collider)) return nullptr;
    return static_cast<ColliderState*>(object->getUserPointer());
}

// Maps a Bullet object and child index to a collider. An object of a collider's own, or a direct
// body, has just one answer and ignores `part`; for other bodies `part` indexes the children, and
// an index out of range or an empty slot gives null.
Collider* ColliderOf(const btCollisionObject* object, int part) {
    if (ColliderState* state = ColliderStateOf(object)) return state->component;
    BodyState* body = BodyOf(object);
    if (body && body->direct && !body->children.empty()) return body->children.front()->component;
    if (!body || part < 0 || static_cast<size_t>(part) >= body->children.size()) return nullptr;
    return body->children[part] ? body->children[part]->component : nullptr;
}

}  // namespace Engine

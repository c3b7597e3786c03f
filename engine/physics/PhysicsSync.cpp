// Taking the scene's changes into the Bullet world before a step or a query.

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsState.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

using detail::ToBullet;
using detail::ToGlm;

constexpr float MinimumMass = 1e-7f;

ObservedPose WorldPoseOf(const Transform& transform) {
    return ObservedPose{transform.Position(), transform.Rotation(), glm::vec3(1.0f)};
}

glm::mat4 LocalMatrix(const Transform& node) {
    return glm::translate(glm::mat4(1.0f), node.LocalPosition()) * glm::mat4_cast(node.LocalRotation()) *
           glm::scale(glm::mat4(1.0f), node.LocalScale());
}

/// The collider's centre and rotation relative to its body's object, from the local poses between
/// them: it stays bit-identical while the body moves, so a moving body never rebuilds its shape.
ObservedPose PoseInBody(const Collider& collider, const Transform& bodyTransform) {
    glm::mat4 chain(1.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    for (const Transform* node = &collider.transform(); node && node != &bodyTransform;
         node = node->Parent()) {
        chain = LocalMatrix(*node) * chain;
        rotation = node->LocalRotation() * rotation;
    }
    glm::vec3 center = glm::vec3(chain * glm::vec4(collider.Center(), 1.0f)) * bodyTransform.LossyScale();
    return ObservedPose{center, glm::normalize(rotation), collider.transform().LossyScale()};
}

ObservedPose OwnWorldPose(const Collider& collider) {
    const Transform& transform = collider.transform();
    return ObservedPose{transform.TransformPoint(collider.Center()), transform.Rotation(),
                        transform.LossyScale()};
}

btTransform Pose(const ObservedPose& pose) {
    return ToBullet(pose.position, pose.rotation);
}

}  // namespace

void PhysicsWorld::Impl::Sync(bool poses) {
    if (!poses && !structureChanged) return;
    structureChanged = false;
    for (auto& collider : colliders) SyncCollider(*collider, poses);
    for (auto& body : bodies) {
        if (body->shapeDirty) {
            RebuildBody(*body);
        } else if (poses) {
            SyncBodyPose(*body);
        }
    }
    for (auto& joint : joints) SyncJoint(*joint);
}

BodyState* PhysicsWorld::Impl::OwnerOf(ColliderState& state) const {
    const Collider& collider = *state.component;
    const uint64_t hierarchy = collider.runtime().HierarchyVersion();
    if (state.ownerHierarchy == hierarchy && state.ownerBodies == bodiesVersion) return state.owner;
    state.owner = nullptr;
    for (const Transform* node = &collider.transform(); node && !state.owner; node = node->Parent()) {
        for (auto& component : node->gameObject().Components()) {
            auto* body = component->As<Rigidbody>();
            if (body && body->State()) {
                state.owner = body->State();
                break;
            }
        }
    }
    state.ownerHierarchy = hierarchy;
    state.ownerBodies = bodiesVersion;
    return state.owner;
}

bool PhysicsWorld::Impl::ColliderUnchanged(ColliderState& state, BodyState* owner) const {
    const Collider& collider = *state.component;
    return state.shape && collider.transform().WorldChangeCount() == state.seenChanges &&
           state.builtVersion == collider.ShapeVersion() && owner == state.body &&
           collider.IsTrigger() == state.builtTrigger && collider.gameObject().Layer() == state.layer;
}

void PhysicsWorld::Impl::NoteSeen(ColliderState& state) {
    // Reading the world rotation keeps it (and those above it), so that any change of a pose or a
    // scale from here on raises the count.
    const Transform& transform = state.component->transform();
    transform.Rotation();
    state.seenChanges = transform.WorldChangeCount();
}

void PhysicsWorld::Impl::SyncCollider(ColliderState& state, bool poses) {
    BodyState* owner = OwnerOf(state);
    // Most colliders (scenery, a sleeping body's) did not move or change since the last look.
    if (ColliderUnchanged(state, owner)) return;
    SyncChangedCollider(state, owner, poses);
    if (poses) NoteSeen(state);
}

void PhysicsWorld::Impl::SyncChangedCollider(ColliderState& state, BodyState* owner, bool poses) {
    Collider& collider = *state.component;
    const bool trigger = collider.IsTrigger();
    const bool ownObject = trigger || !owner;
    const bool convex = owner || trigger;  // moving shapes and trigger volumes are convex
    const glm::vec3 scale = collider.transform().LossyScale();
    const int layer = collider.gameObject().Layer();
    const bool shapeChanged = !state.shape || state.builtVersion != collider.ShapeVersion() ||
                              state.builtScale != scale || state.builtConvex != convex;
    const bool placementChanged =
        owner != state.body || ownObject != state.OwnsObject() || trigger != state.builtTrigger;

    if (!shapeChanged && !placementChanged) {
        if (ownObject) {
            if (layer != state.layer) ReAdd(state);
            PlaceOwnObject(state, poses);
        } else if (poses) {
            if (layer != state.layer) {
                state.layer = layer;
                owner->layersChanged = true;
            }
            ObservedPose pose = PoseInBody(collider, owner->component->transform());
            if (!(pose == state.pose)) owner->shapeDirty = true;
        }
        return;
    }

    Detach(state);
    if (shapeChanged) {
        state.shape = collider.BuildShape(scale, convex);
        state.builtVersion = collider.ShapeVersion();
        state.builtScale = scale;
        state.builtConvex = convex;
        if (state.shape) state.shape->setUserPointer(&state);
    }
    state.body = owner;
    state.builtTrigger = trigger;
    state.layer = layer;
    if (!state.shape) return;  // nothing to collide with (an empty mesh)
    if (ownObject) {
        state.object = std::make_unique<btCollisionObject>();
        state.object->setCollisionShape(state.shape.get());
        state.object->setUserPointer(&state);
        state.object->setUserIndex(static_cast<int>(ObjectKind::Collider));
        int flags = owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        state.object->setCollisionFlags(flags);
        // A volume carried by a body is always awake; scenery sleeps (as Bullet's static bodies do), so
        // the world leaves its bounds alone until it moves.
        state.object->setActivationState(owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        state.pose = OwnWorldPose(collider);
        state.object->setWorldTransform(Pose(state.pose));
        world.addCollisionObject(state.object.get());
    } else {
        state.pose = PoseInBody(collider, owner->component->transform());
        owner->shapeDirty = true;
    }
}

void PhysicsWorld::Impl::WakeTouching(const btCollisionObject& object) {
    const int manifolds = dispatcher.getNumManifolds();
    for (int index = 0; index < manifolds; ++index) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(index);
        const btCollisionObject* other = manifold.getBody0() == &object   ? manifold.getBody1()
                                         : manifold.getBody1() == &object ? manifold.getBody0()
                                                                          : nullptr;
        if (BodyState* body = BodyOf(other)) body->body->activate(true);
    }
}

void PhysicsWorld::Impl::PlaceOwnObject(ColliderState& state, bool poses) {
    if (!poses || !state.object) return;
    ObservedPose pose = OwnWorldPose(*state.component);
    if (pose == state.pose) return;
    WakeTouching(*state.object);  // what rested on it must notice
    state.pose = pose;
    state.object->setWorldTransform(Pose(pose));
    world.updateSingleAabb(state.object.get());  // the world refreshes only awake objects' bounds
}

void PhysicsWorld::Impl::Detach(ColliderState& state) {
    if (state.object) {
        WakeTouching(*state.object);  // nothing keeps sleeping on what is gone
        world.removeCollisionObject(state.object.get());
        state.object.reset();
    } else if (BodyState* body = state.body; body && body->direct && state.childIndex == 0) {
        // The body carries this very shape: it carries nothing until it is rebuilt.
        body->body->setCollisionShape(&body->empty);
        if (body->inWorld)
            world.getPairCache()->cleanProxyFromPairs(body->body->getBroadphaseHandle(), &dispatcher);
        body->children.clear();
        body->direct = false;
    } else if (BodyState* body = state.body; body && state.childIndex >= 0 && body->compound &&
                                             static_cast<size_t>(state.childIndex) < body->children.size()) {
        // Bullet moves the last child into the gap; mirror that until the body is rebuilt.
        body->compound->removeChildShapeByIndex(state.childIndex);
        body->children[state.childIndex] = body->children.back();
        body->children[state.childIndex]->childIndex = state.childIndex;
        body->children.pop_back();
        body->shapeDirty = true;
    }
    if (state.body) state.body->shapeDirty = true;
    state.childIndex = -1;
    state.body = nullptr;
}

void PhysicsWorld::Impl::ReAdd(ColliderState& state) {
    state.layer = state.component->gameObject().Layer();
    if (!state.object) return;
    WakeTouching(*state.object);  // what rested on it may now pass through it
    world.removeCollisionObject(state.object.get());
    world.addCollisionObject(state.object.get());
}

uint32_t PhysicsWorld::Impl::LayersOf(const BodyState& state) {
    uint32_t layers = 0;
    for (const ColliderState* child : state.children) layers |= LayerMask::Of(child->layer);
    return layers;
}

void PhysicsWorld::Impl::ReAdd(BodyState& state) {
    state.detectCollisions = state.component->DetectCollisions();
    if (!state.inWorld) return;
    world.removeRigidBody(state.body.get());
    world.addRigidBody(state.body.get());
    // Bullet keeps a sleeping body asleep where it was: what held it up may not touch it any more.
    if (state.IsDynamic()) state.body->activate(true);
}

namespace {

/// Centre of mass and principal inertia of the children, each carrying mass by its volume.
void MassProperties(const std::vector<ColliderState*>& children, float mass, btTransform& centerOfMass,
                    btVector3& inertia) {
    btCompoundShape massShape(false, static_cast<int>(children.size()));
    std::vector<std::unique_ptr<btBoxShape>> standIns;
    std::vector<btScalar> masses;
    float totalVolume = 0;
    for (ColliderState* child : children) totalVolume += child->component->Volume(child->builtScale);
    for (ColliderState* child : children) {
        btTransform pose = Pose(child->pose);
        btCollisionShape* shape = child->shape.get();
        // Bullet weighs each child about its own origin: a mesh (hull or exact triangles) need not be
        // centred there, so its box stands in for it.
        const int type = shape->getShapeType();
        if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE) {
            btVector3 low, high;
            shape->getAabb(btTransform::getIdentity(), low, high);
            standIns.push_back(std::make_unique<btBoxShape>((high - low) * 0.5f));
            pose = pose * btTransform(btQuaternion::getIdentity(), (high + low) * 0.5f);
            shape = standIns.back().get();
        }
        massShape.addChildShape(pose, shape);
        float volume = child->component->Volume(child->builtScale);
        masses.push_back(totalVolume > 0 ? mass * volume / totalVolume : mass / children.size());
    }
    massShape.calculatePrincipalAxisTransform(masses.data(), centerOfMass, inertia);
}

/// A body of one box or sphere (centred by itself) carries that shape directly: Bullet sweeps only
/// convex shapes, not compounds, against thin scenery.
ColliderState* SoleSimpleChild(const std::vector<ColliderState*>& children, const Rigidbody& component) {
    if (children.size() != 1 || component.CustomCenterOfMass()) return nullptr;
    const int type = children.front()->shape->getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE ? children.front() : nullptr;
}

/// Small fast bodies would pass through thin scenery (a track mesh) in one step: past half their
/// own thickness per step, Bullet sweeps a sphere inside them instead.
void EnableContinuousCollision(btRigidBody& body, const btCollisionShape* shape) {
    if (!shape) {
        body.setCcdMotionThreshold(0);
        return;
    }
    btVector3 low, high;
    shape->getAabb(btTransform::getIdentity(), low, high);
    btVector3 half = (high - low) * 0.5f;
    float thinnest = std::min(half.x(), std::min(half.y(), half.z()));
    body.setCcdMotionThreshold(thinnest);
    body.setCcdSweptSphereRadius(thinnest);
}

}  // namespace

void PhysicsWorld::Impl::RebuildBody(BodyState& state) {
    Rigidbody& component = *state.component;
    state.children.clear();
    for (auto& collider : colliders) {
        if (collider->body != &state || collider->object || !collider->shape) continue;
        collider->childIndex = static_cast<int>(state.children.size());
        state.children.push_back(collider.get());
    }
    const float mass = std::max(component.Mass(), MinimumMass);
    ColliderState* single = SoleSimpleChild(state.children, component);
    btTransform centerOfMass = btTransform::getIdentity();
    btVector3 inertia(1, 1, 1);
    if (single) {
        centerOfMass = Pose(single->pose);
        single->shape->calculateLocalInertia(mass, inertia);
    } else if (!state.children.empty()) {
        MassProperties(state.children, mass, centerOfMass, inertia);
    }
    if (auto custom = component.CustomCenterOfMass()) centerOfMass.setOrigin(ToBullet(*custom));
    state.centerOfMassFrame = centerOfMass;
    state.inertia = inertia;

    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = &state.empty;
    if (single) {
        shape = single->shape.get();
    } else if (!state.children.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(state.children.size()));
        for (ColliderState* child : state.children) {
            compound->addChildShape(centerOfMass.inverse() * Pose(child->pose), child->shape.get());
        }
        shape = compound.get();
    }
    btRigidBody& body = *state.body;
    if (state.inWorld) world.removeRigidBody(&body);
    body.setCollisionShape(shape);
    EnableContinuousCollision(body, state.children.empty() ? nullptr : shape);
    state.compound = std::move(compound);
    state.direct = single != nullptr;

    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (component.IsKinematic()) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags);
        body.setMassProps(mass, inertia);
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    body.updateInertiaTensor();
    int bodyFlags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(component.UseGravity() ? bodyFlags : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    state.NoteWritten();
    body.setCenterOfMassTransform(Pose(state.written) * centerOfMass);
    state.layers = LayersOf(state);
    state.layersChanged = false;
    state.detectCollisions = component.DetectCollisions();
    world.addRigidBody(&body);
    // After adding: the world gives every body its gravity.
    body.setGravity(component.UseGravity() && !component.IsKinematic() ? world.getGravity()
                                                                       : btVector3(0, 0, 0));
    state.inWorld = true;
    state.shapeDirty = false;
    state.targetPosition.reset();
    state.targetRotation.reset();
    for (auto& joint : joints) {
        if (joint->own == &state || joint->connected == &state) joint->dirty = true;
    }
}

void PhysicsWorld::Impl::SyncBodyPose(BodyState& state) {
    if (!state.inWorld) return;
    Rigidbody& component = *state.component;
    if (state.layersChanged) {
        state.layersChanged = false;
        uint32_t layers = LayersOf(state);
        if (layers != state.layers) {
            state.layers = layers;
            ReAdd(state);  // pairs are made afresh under the new layers
        }
    }
    if (state.detectCollisions != component.DetectCollisions()) ReAdd(state);
    btRigidBody& body = *state.body;
    if (component.IsKinematic()) {
        ObservedPose now = WorldPoseOf(component.transform());
        // Only the current pose moves: Bullet derives the kinematic velocity from the last one.
        glm::vec3 position = state.targetPosition.value_or(now.position);
        glm::quat rotation = state.targetRotation.value_or(now.rotation);
        state.targetPosition.reset();
        state.targetRotation.reset();
        body.setWorldTransform(ToBullet(position, rotation) * state.centerOfMassFrame);
        return;
    }
    const Transform& transform = component.transform();
    if (transform.WorldChangeCount() == state.writtenChanges) return;
    if (WorldPoseOf(transform) == state.written) {
        state.writtenChanges = transform.WorldChangeCount();  // moved and back again
        return;
    }
    // Code moved the object: the body jumps there, keeping its velocity.
    state.NoteWritten();
    btTransform pose = Pose(state.written) * state.centerOfMassFrame;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.activate(true);
}

}  // namespace Engine

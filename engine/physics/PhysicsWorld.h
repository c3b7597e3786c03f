#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Ray.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WheelSystem.h"

namespace Engine {

struct BodyState;
class Collider;
class Joint;
class Rigidbody;
class Runtime;

/// The physics of one runtime, on Bullet: owns the dynamics world and the Bullet side of every
/// live Rigidbody, Collider and Joint (which join it when enabled and leave when disabled or
/// destroyed). Each physics step of the frame loop (FixedStep):
///  1. takes in what changed since the last step (new or moved colliders, rebuilt shapes, objects
///     moved by code, kinematic targets, joints (re)connected);
///  2. simulates exactly one step of the given length (0.02 s × time scale);
///  3. writes the bodies' poses to their objects' world poses (parents before children);
///  4. calls OnJointBreak for the joints that broke (and destroys them at the end of the frame);
///  5. derives trigger enter/stay/exit and collision begin from the step's contact pairs and calls
///     OnTriggerEnter/Stay/Exit and OnCollisionEnter on the components concerned (those of the
///     collider's object and of its body's object).
/// Everything is kept and visited in creation order, so the same inputs give the same motion, bit
/// for bit.
///
/// Create it before the runtime and add it with Runtime::AddSystem before the scene loads; it must
/// outlive the runtime (declare it first). Components find it with PhysicsWorld::Find(runtime).
class PhysicsWorld : public RuntimeSystem {
public:
    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    /// The world added to the runtime, or null.
    static PhysicsWorld* Find(const Runtime& runtime);
    /// The world added to the runtime; throws std::logic_error when there is none.
    static PhysicsWorld& Of(const Runtime& runtime);

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);
    LayerCollisionMatrix& CollisionMatrix() { return _matrix; }
    /// Changes of the matrix reach pairs that already touch from the next step on.
    void CollisionMatrixChanged();
    /// Whether queries report trigger volumes when they say UseGlobal (default: yes).
    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }

    /// The nearest collider along the ray within maxDistance, on a layer of layerMask; the colliders
    /// of `ignore` (a body, say the one casting) are passed over.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                      const Rigidbody* ignore = nullptr);
    std::optional<RaycastHit> Raycast(const Ray& ray,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// One ray from each origin, all along `direction` for `maxDistance`: each one's nearest hit (as
    /// Raycast finds it) into `hits`, resized to match (none where a ray meets nothing). What the
    /// rays may meet is gathered once, from the box that holds them all, so a row of short probes
    /// costs little more than one ray. Colliders hit at exactly the same distance: the first created.
    void RaycastEach(std::span<const glm::vec3> origins, const glm::vec3& direction, float maxDistance,
                     uint32_t layerMask, QueryTriggerInteraction triggers,
                     std::vector<std::optional<RaycastHit>>& hits);
    /// Every collider along the ray, nearest first (one hit per collider).
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Sweeps a sphere of `radius` from `origin` along `direction`: the first collider it touches;
    /// the distance is how far the sphere's centre travelled. Colliders that already overlap the
    /// sphere at the start are not reported.
    std::optional<RaycastHit> SphereCast(
        const glm::vec3& origin, float radius, const glm::vec3& direction,
        float maxDistance = std::numeric_limits<float>::infinity(),
        uint32_t layerMask = LayerMask::DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const Rigidbody* ignore = nullptr);
    /// The colliders that overlap the box (world centre, half sizes, rotation), in creation order.
    std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                      const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                                      uint32_t layerMask = LayerMask::Everything,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// As above, into `colliders` (cleared first): a caller that keeps the list allocates nothing.
    void OverlapBox(std::vector<Collider*>& colliders, const glm::vec3& center, const glm::vec3& halfExtents,
                    const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                    uint32_t layerMask = LayerMask::Everything,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<Collider*> OverlapSphere(
        const glm::vec3& center, float radius, uint32_t layerMask = LayerMask::Everything,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Takes in the objects' current poses and shapes now (queries and steps do it themselves).
    void SyncTransforms();
    /// Colliders, bodies or joints were added, removed or reshaped since the last step or query and
    /// are not in the simulation yet. When they go in changes a run (Bullet's broadphase keeps the
    /// order of its pairs), so a query between frames, which puts them in, is a moment a replay
    /// must repeat.
    bool StructurePending() const;
    /// Puts them in now, as a query does first (their poses as they are).
    void SyncStructure();
    /// Number of bodies, colliders and joints in the world (for tests and diagnostics).
    size_t BodyCount() const;
    size_t ColliderCount() const;
    size_t JointCount() const;

    void FixedStep(float deltaTime) override;

    // Used by the components when they are enabled and disabled.
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Joint& joint);
    void Remove(Joint& joint);

    /// The live wheel colliders; they push their bodies before each simulation step.
    WheelSystem& Wheels() { return _wheels; }

    /// The Bullet side (engine/physics internals only).
    struct Impl;
    Impl& Internals() { return *_impl; }
    /// The Bullet side of a body, or null while it is not in a world (engine/physics internals only).
    static BodyState* Internals(const Rigidbody& body);

private:
    std::unique_ptr<Impl> _impl;
    LayerCollisionMatrix _matrix;
    bool _queriesHitTriggers = true;
    WheelSystem _wheels;
};

}  // namespace Engine

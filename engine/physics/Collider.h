#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Unshared.h"

class btCollisionShape;

namespace Engine {

struct ColliderState;
class PhysicsWorld;
class Rigidbody;

/// The shape an object has for physics. On an object with a Rigidbody, or below one, it is part of
/// that body's shape (its pose relative to the body, its world scale applied); with no body above
/// it, it is static scenery (moved when its object moves). A trigger volume has no contact response:
/// it reports OnTriggerEnter/Stay/Exit instead. Disabling the component takes it out of the world.
class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider&) = default;
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    /// The body this collider belongs to, or null for static scenery.
    Rigidbody* AttachedRigidbody() const;
    /// Its surface: read whenever a new contact point forms, so a change counts from then on.
    const PhysicsMaterial& Material() const { return _material; }
    void SetMaterial(const PhysicsMaterial& material) { _material = material; }
    /// The world-aligned box around the collider.
    Engine::Bounds Bounds() const;

    /// The Bullet side while in a physics world (engine/physics internals), or null.
    ColliderState* State() const { return _state.Get(); }

    void OnEnable() override;
    void OnDisable() override;

    static void Fields(FieldList<Collider> f) {
        f("isTrigger", &Collider::_isTrigger);
        f("material", &Collider::_material);
    }

    /// For the physics world: the Bullet shape, scaled by the object's world scale, centred on the
    /// collider's own centre (see Center). `convexOnly` asks for a shape a moving body can carry.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& worldScale,
                                                         bool convexOnly) const = 0;
    /// The shape's centre in the object's local (scaled) space.
    virtual glm::vec3 Center() const { return glm::vec3(0.0f); }
    /// The shape's volume at that scale, for the body's mass distribution (m³).
    virtual float Volume(const glm::vec3& worldScale) const = 0;
    /// Rises whenever the shape's settings change, so the world rebuilds it.
    virtual uint64_t ShapeVersion() const { return _shapeVersion; }

protected:
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    bool _isTrigger = false;
    PhysicsMaterial _material;
    uint64_t _shapeVersion = 1;
    detail::Unshared<ColliderState> _state;
    detail::Unshared<PhysicsWorld> _world;
};

}  // namespace Engine

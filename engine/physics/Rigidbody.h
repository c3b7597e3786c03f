#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/physics/Unshared.h"

namespace Engine {

struct BodyState;
class PhysicsWorld;

/// How AddForce and its kin treat their argument: a force (N) or an acceleration (m/s²) acting for
/// the physics step, or an impulse (N s) or a velocity change (m/s) acting at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// A rigid body: the physics world moves its object. The colliders on its object and on the
/// children below (down to the next body) form its shape; its centre of mass and inertia follow
/// from them (uniform density) unless the centre is set. Changes of the object's pose by code move
/// (teleport) the body; a kinematic body follows its object, or MovePosition/MoveRotation.
///
/// Without a live physics world (or while disabled) the settings and velocities are kept, and
/// forces are ignored. Units: kilograms, metres, seconds, radians per second.
class Rigidbody : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    /// Linear drag: the velocity shrinks by 1 / (1 + drag × step) each step.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    /// Off: the body's colliders touch nothing and queries do not see them.
    bool DetectCollisions() const { return _detectCollisions; }
    void SetDetectCollisions(bool detect);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    /// World space, radians per second.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    /// The velocity of the body's material at a world point.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    /// Relative to the object's position, in its rotation (not scaled).
    glm::vec3 CenterOfMass() const;
    void SetCenterOfMass(const glm::vec3& localCenter);
    /// Back to the centre computed from the colliders.
    void ResetCenterOfMass();
    glm::vec3 WorldCenterOfMass() const;
    /// The diagonal of the inertia tensor in its principal axes (kg m²).
    glm::vec3 InertiaTensor() const;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode = ForceMode::Force);

    /// A kinematic body goes there in the next physics step (others are placed there at once).
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);
    glm::vec3 Position() const;
    glm::quat Rotation() const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    /// The Bullet side while in a physics world (engine/physics internals), or null.
    BodyState* State() const { return _state.Get(); }
    /// The centre of mass set by code, if any.
    const std::optional<glm::vec3>& CustomCenterOfMass() const { return _customCenterOfMass; }

    void OnEnable() override;
    void OnDisable() override;

    static void Fields(FieldList<Rigidbody> f) {
        f("mass", &Rigidbody::_mass);
        f("drag", &Rigidbody::_drag);
        f("angularDrag", &Rigidbody::_angularDrag);
        f("useGravity", &Rigidbody::_useGravity);
        f("isKinematic", &Rigidbody::_isKinematic);
        f("detectCollisions", &Rigidbody::_detectCollisions);
    }

private:
    friend class PhysicsWorld;
    friend struct BodyState;

    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _detectCollisions = true;
    std::optional<glm::vec3> _customCenterOfMass;
    glm::vec3 _velocity{0.0f};  // kept while the body is not in a world
    glm::vec3 _angularVelocity{0.0f};
    detail::Unshared<BodyState> _state;
    detail::Unshared<PhysicsWorld> _world;
};

}  // namespace Engine

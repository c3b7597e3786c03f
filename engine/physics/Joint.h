#pragma once

#include <glm/vec3.hpp>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/physics/Unshared.h"

namespace Engine {

struct JointState;
class PhysicsWorld;
class Rigidbody;

/// Ties the body on its own object to `connectedBody`, or to the world when that is null. The
/// joint takes the bodies' poses at the moment it is made (or connected) as its rest pose.
/// It breaks when the force it carries exceeds `breakForce` (N) or its torque about the anchor
/// exceeds `breakTorque` (N m); infinity never breaks. Then OnJointBreak goes to the components of
/// its object with the force that broke it (for a twist, the torque if larger), and the joint
/// component is destroyed at the end of the frame.
class Joint : public Component {
public:
    Joint() = default;
    Joint(const Joint&) = default;
    ~Joint() override;

    Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
    /// Connects to another body (or, with null, to the world) from the next physics step on.
    void SetConnectedBody(Rigidbody* body);
    float BreakForce() const { return _breakForce; }
    void SetBreakForce(float force) { _breakForce = force; }
    float BreakTorque() const { return _breakTorque; }
    void SetBreakTorque(float torque) { _breakTorque = torque; }
    /// Whether the two joined bodies collide with each other.
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);
    /// The joint's point in the object's local space.
    glm::vec3 Anchor() const { return _anchor; }
    void SetAnchor(const glm::vec3& anchor);
    /// The force and torque the joint carried in the last physics step (N, N m about the anchor).
    glm::vec3 CurrentForce() const;
    glm::vec3 CurrentTorque() const;

    /// The Bullet side while in a physics world (engine/physics internals), or null.
    JointState* State() const { return _state.Get(); }

    void OnEnable() override;
    void OnDisable() override;

    static void Fields(FieldList<Joint> f) {
        f("connectedBody", &Joint::_connectedBody);
        f("breakForce", &Joint::_breakForce);
        f("breakTorque", &Joint::_breakTorque);
        f("enableCollision", &Joint::_enableCollision);
        f("anchor", &Joint::_anchor);
    }

protected:
    /// The joint's settings changed: the world rebuilds it before the next step.
    void SettingsChanged();

private:
    friend class PhysicsWorld;
    Ref<Rigidbody> _connectedBody;
    float _breakForce = std::numeric_limits<float>::infinity();
    float _breakTorque = std::numeric_limits<float>::infinity();
    bool _enableCollision = false;
    glm::vec3 _anchor{0.0f};
    detail::Unshared<JointState> _state;
    detail::Unshared<PhysicsWorld> _world;
};

}  // namespace Engine

/*
 * Stores the hinge's axis and limits, reporting each change through SettingsChanged, and reads the
 * current angle back from Bullet.
 */
#include "engine/physics/HingeJoint.h"

#include <glm/trigonometric.hpp>

#include "engine/physics/PhysicsState.h"

namespace Engine {

void HingeJoint::SetAxis(const glm::vec3& axis) {
    _axis = axis;
    SettingsChanged();
}

void HingeJoint::SetUseLimits(bool useLimits) {
    _useLimits = useLimits;
    SettingsChanged();
}

void HingeJoint::SetLimits(const Limits& limits) {
    _limits = limits;
    SettingsChanged();
}

float HingeJoint::Angle() const {
    const JointState* state = State();
    // The cast gives null while there is no constraint or it is of another kind, and the angle
    // then reads 0.
    auto* hinge = state ? dynamic_cast<btHingeConstraint*>(state->constraint.get()) : nullptr;
    return hinge ? glm::degrees(static_cast<float>(hinge->getHingeAngle())) : 0.0f;
}

}  // namespace Engine

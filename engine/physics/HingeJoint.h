#pragma once

#include "engine/physics/Joint.h"

namespace Engine {

/// Lets the bodies turn about one axis through the anchor, optionally within limits.
class HingeJoint : public Joint {
public:
    /// Degrees, measured from the rest pose about the axis.
    struct Limits {
        float min = 0;
        float max = 0;
        static void Fields(FieldList<Limits> f) {
            f("min", &Limits::min);
            f("max", &Limits::max);
        }
    };

    /// In the object's local space.
    glm::vec3 Axis() const { return _axis; }
    void SetAxis(const glm::vec3& axis);
    bool UseLimits() const { return _useLimits; }
    void SetUseLimits(bool useLimits);
    const Limits& GetLimits() const { return _limits; }
    void SetLimits(const Limits& limits);
    /// The angle turned from the rest pose (degrees).
    float Angle() const;

    static void Fields(FieldList<HingeJoint> f) {
        Joint::Fields(f);
        f("axis", &HingeJoint::_axis);
        f("useLimits", &HingeJoint::_useLimits);
        f("limits", &HingeJoint::_limits);
    }

private:
    glm::vec3 _axis{1.0f, 0.0f, 0.0f};
    bool _useLimits = false;
    Limits _limits;
};

}  // namespace Engine

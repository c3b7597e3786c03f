#pragma once

#include "engine/core/Fields.h"

namespace Engine {

/// A spring with a damper that pulls toward a target position, such as a wheel's suspension.
struct JointSpring {
    float spring = 0.0f;          // newtons per metre of travel
    float damper = 0.0f;          // newtons per metre per second of travel speed
    float targetPosition = 0.0f;  // for a suspension: 0 fully extended, 1 fully compressed

    static void Fields(FieldList<JointSpring> f) {
        f("spring", &JointSpring::spring);
        f("damper", &JointSpring::damper);
        f("targetPosition", &JointSpring::targetPosition);
    }
};

}  // namespace Engine

#pragma once

#include "engine/core/Fields.h"

namespace Engine {

/// How two touching colliders' values combine; when they differ, the later in this list wins.
enum class PhysicsMaterialCombine { Average, Minimum, Multiply, Maximum };

/// The surface of a collider: friction and bounce (the engine's defaults: 0.6 friction, no bounce,
/// averaged). Bullet knows one friction per contact, so the dynamic friction is the one used.
struct PhysicsMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0;
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

    /// The friction and bounce of a contact between the two.
    static float CombinedFriction(const PhysicsMaterial& a, const PhysicsMaterial& b);
    static float CombinedBounciness(const PhysicsMaterial& a, const PhysicsMaterial& b);

    static void Fields(FieldList<PhysicsMaterial> f) {
        f("dynamicFriction", &PhysicsMaterial::dynamicFriction);
        f("staticFriction", &PhysicsMaterial::staticFriction);
        f("bounciness", &PhysicsMaterial::bounciness);
        f("frictionCombine", &PhysicsMaterial::frictionCombine);
        f("bounceCombine", &PhysicsMaterial::bounceCombine);
    }
};

}  // namespace Engine

/*
 * Gives one friction and one bounciness for a contact between two materials; both public functions
 * hand their two values and modes to the same private switch.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>

namespace Engine {
namespace {

float Combine(float a, float b, PhysicsMaterialCombine modeA, PhysicsMaterialCombine modeB) {
    // Relies on the enum's declared order: 0.6 with Average against 0.2 with Minimum picks Minimum
    // and gives 0.2.
    switch (std::max(modeA, modeB)) {
        case PhysicsMaterialCombine::Average:
            return (a + b) * 0.5f;
        case PhysicsMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicsMaterialCombine::Multiply:
            return a * b;
        case PhysicsMaterialCombine::Maximum:
            return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

}  // namespace

float PhysicsMaterial::CombinedFriction(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return Combine(a.dynamicFriction, b.dynamicFriction, a.frictionCombine, b.frictionCombine);
}

float PhysicsMaterial::CombinedBounciness(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return Combine(a.bounciness, b.bounciness, a.bounceCombine, b.bounceCombine);
}

}  // namespace Engine

#include "vehicle/TrickBoosters.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Kestrane::Vehicle {
namespace {

constexpr glm::vec3 WorldUp{0, 1, 0};
/// Level left: perpendicular to the forward direction and to the world's vertical.
glm::vec3 LevelLeft(const glm::vec3& forward) {
    glm::vec3 left = glm::cross(forward, WorldUp);  // glm's cross is right-handed: F x Y points to -X
    const float length = glm::length(left);
    return length > 1e-4f ? left / length : glm::vec3(-1, 0, 0);
}

}  // namespace

PointForces TrickBoosterForces(Common::TrickBoosterType kind, float steering, const AirborneFrame& frame,
                               float k) {
    using Kind = Common::TrickBoosterType;
    const bool left = steering < -0.1f;
    const bool right = steering > 0.1f;
    if (!left && !right) return {};
    const glm::vec3 p = frame.position;
    const glm::vec3 F = frame.forward;
    const glm::vec3 U = frame.up;
    const glm::vec3 L = LevelLeft(F);
    switch (kind) {
        case Kind::Straight:
            // Left: up at the nose and down at the tail, so the nose rises; right the other way.
            if (left) return {{U * k * 0.5f, p + F * 3.0f}, {-U * k * 0.5f, p - F * 3.0f}};
            return {{U * k * 0.5f, p - F * 3.0f}, {-U * k * 0.5f, p + F * 3.0f}};
        case Kind::Rear:
            if (left) return {{-WorldUp * k, p + L * 3.0f}, {-WorldUp * k, p + F * 3.0f}};
            return {{-WorldUp * k, p - L * 3.0f}, {-WorldUp * k, p - F * 3.0f}};
        case Kind::Sideways:
            return {{-WorldUp * k, left ? p + L * 3.0f : p - L * 3.0f}};
        case Kind::Front:  // the whole car turns: FrontTurn
        case Kind::None:
            break;
    }
    return {};
}

std::optional<RigidTurn> FrontTurn(float steering, const glm::vec3& pivot, float turningInertia, float k,
                                   float spin) {
    if (!SteersInAir(steering)) return std::nullopt;
    const bool left = steering < 0;
    if (left ? spin <= -FrontMaxSpin : spin >= FrontMaxSpin) return std::nullopt;
    const float acceleration = k * FrontShare * FrontLever / std::max(turningInertia, 1.0f);
    // Seen from above, the world's up turns the car to its left when negative (its heading falls).
    return RigidTurn{pivot, left ? -acceleration : acceleration};
}

glm::vec3 RigidTurnAcceleration(const RigidTurn& turn, const glm::vec3& center) {
    const glm::vec3 arm(center.x - turn.pivot.x, 0, center.z - turn.pivot.z);
    return glm::cross(WorldUp * turn.angularAcceleration, arm);
}

}  // namespace Kestrane::Vehicle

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

float HeadingRate(const glm::vec3& spin, const glm::vec3& forward) {
    // spin = heading rate × up + pitch rate × level right + roll rate × forward: the level right
    // is square to both others, so the level forward picks out the roll's share alone.
    const glm::vec3 level(forward.x, 0, forward.z);
    const float levelLength = glm::length(level);
    if (levelLength < 1e-3f) return spin.y;
    const float roll = glm::dot(spin, level) / (levelLength * levelLength);
    return spin.y - roll * forward.y;
}

std::optional<glm::vec3> FrontTurnSpin(float steering, const glm::vec3& spin, const glm::vec3& forward,
                                       float turningInertia, float k, float step) {
    if (!SteersInAir(steering)) return std::nullopt;
    const float way = steering < 0 ? -1.0f : 1.0f;  // seen from above, left turns the heading down
    const float acceleration = k * FrontShare * FrontLever / std::max(turningInertia, 1.0f);
    float heading = HeadingRate(spin, forward);
    if (way * heading < FrontMaxSpin)
        heading = way * std::min(way * heading + acceleration * step, FrontMaxSpin);
    return WorldUp * heading;  // no pitch, no roll: the car's tilt held as it was
}

glm::vec3 RigidPointVelocity(const glm::vec3& centerVelocity, const glm::vec3& spin, const glm::vec3& pivot,
                             const glm::vec3& point) {
    return centerVelocity + glm::cross(spin, point - pivot);
}

}  // namespace Kestrane::Vehicle

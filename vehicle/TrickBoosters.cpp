#include "vehicle/TrickBoosters.h"

#include <glm/geometric.hpp>

namespace Kestrane::Vehicle {
namespace {

constexpr glm::vec3 WorldUp{0, 1, 0};
/// The Front kind's lever ahead of or behind the vehicle, metres.
constexpr float FrontLever = 13;
/// The Front kind's pull is a quarter of k: its 13 m lever yaws about as fast as Straight flips.
constexpr float FrontShare = 0.25f;

/// Level left: perpendicular to the forward direction and to the world's vertical.
glm::vec3 LevelLeft(const glm::vec3& forward) {
    glm::vec3 left = glm::cross(forward, WorldUp);  // glm's cross is right-handed: F x Y points to -X
    const float length = glm::length(left);
    return length > 1e-4f ? left / length : glm::vec3(-1, 0, 0);
}

/// The forward direction laid level (the vehicle's own when it points straight up or down).
glm::vec3 LevelForward(const glm::vec3& forward) {
    const glm::vec3 level(forward.x, 0, forward.z);
    const float length = glm::length(level);
    return length > 1e-4f ? level / length : forward;
}

std::vector<PointForce> Front(bool left, const AirborneFrame& frame, float k) {
    const glm::vec3 p = frame.centerOfMass;
    // Levers along the level forward direction: the pulls' torque is then about the world's
    // vertical, and a car that left a ramp nose-up turns flat instead of tipping onto its side.
    const glm::vec3 F = LevelForward(frame.forward);
    const glm::vec3 L = LevelLeft(F);
    const float pull = k * FrontShare;
    // Level pushes at the height of the centre of mass turn the car about its vertical alone. The
    // yaw's angular acceleration is lever × pull / I; the nose, noseDistance ahead, would swing
    // sideways by that times noseDistance. The push at the centre gives it the opposite
    // acceleration, so that the nose stays where it is going.
    const float noseSwing = FrontLever * frame.noseDistance / frame.inertiaPerMass;
    if (left) {
        // Pulled left ahead: the nose turns left, the centre of mass is pushed right.
        return {{L * pull, p + F * FrontLever}, {-L * pull * (1 + noseSwing), p}};
    }
    // Pulled left behind: the tail swings left and the nose turns right about its point.
    return {{L * pull, p - F * FrontLever}, {L * pull * (noseSwing - 1), p}};
}

}  // namespace

std::vector<PointForce> TrickBoosterForces(Common::TrickBoosterType kind, float steering,
                                           const AirborneFrame& frame, float k) {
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
        case Kind::Front:
            return Front(left, frame, k);
        case Kind::None:
            break;
    }
    return {};
}

}  // namespace Kestrane::Vehicle

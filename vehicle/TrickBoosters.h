#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "game/Common.h"

namespace Kestrane::Vehicle {

/// One force at one world point.
struct PointForce {
    glm::vec3 force{0.0f};
    glm::vec3 point{0.0f};
};

/// The vehicle in the air as the trick boosters see it.
struct AirborneFrame {
    glm::vec3 position{0.0f};      // the vehicle's origin
    glm::vec3 centerOfMass{0.0f};  // where the Front kind pushes, so that it neither rolls nor pitches
    glm::vec3 forward{0, 0, 1};
    glm::vec3 up{0, 1, 0};  // the vehicle's own up
    /// For the Front kind: metres from the centre of mass to the pivot ahead of it (the nose), and
    /// the body's turning inertia about its vertical axis over its mass (m²).
    float noseDistance = 0;
    float inertiaPerMass = 1;
};

/// The in-air controls: the forces the steering buttons put on the vehicle while all four wheels
/// are off the ground, for steering `steering` (degrees; nothing between -0.1 and 0.1) and strength
/// k = speed (km/h) × booster force. Straight flips it (the nose rises steering left), Sideways
/// rolls it, Rear pulls one rear corner down. Front turns it flat about its nose: a sideways pull
/// 13 m ahead (steering left) or behind (steering right) yaws it, and a sideways push at the
/// centre of mass moves the centre of mass just so that the nose keeps its line while the tail
/// swings round it.
std::vector<PointForce> TrickBoosterForces(Common::TrickBoosterType kind, float steering,
                                           const AirborneFrame& frame, float k);

}  // namespace Kestrane::Vehicle

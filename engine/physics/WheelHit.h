#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace Engine {

class Collider;

/// Where and how a wheel touches the ground, as its last physics step left it (world space).
struct WheelHit {
    glm::vec3 point{0.0f};        // the contact point on the ground
    glm::vec3 normal{0.0f};       // the ground's unit normal there
    glm::vec3 forwardDir{0.0f};   // the steered rolling direction, in the contact plane
    glm::vec3 sidewaysDir{0.0f};  // normal x forwardDir: the wheel's right in the contact plane
    float force = 0.0f;           // the suspension force pressing the wheel down, newtons
    /// (forward contact speed - spin x radius) over a speed floor: positive while braking (a locked
    /// wheel reads about 1), negative while the wheel spins faster than it rolls (about -1).
    float forwardSlip = 0.0f;
    /// The slip angle in radians, positive when the contact patch slides toward sidewaysDir.
    float sidewaysSlip = 0.0f;
    Ref<Collider> collider;  // the ground's collider; empty once it is destroyed
};

}  // namespace Engine

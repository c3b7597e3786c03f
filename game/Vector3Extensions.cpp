/*
 * Eases a vector towards a target by a share that depends on elapsed time, not on the number of
 * frames.
 */
#include "game/Vector3Extensions.h"

#include <algorithm>
#include <cmath>

namespace Kestrane::Extensions {

glm::vec3 Vector3Extensions::Smooth(const glm::vec3& source, const glm::vec3& target, float rate, float dt) {
    // Rate is the part of the distance left after one unit of dt: rate 0.25 and dt 0.5 leave 0.5,
    // so the factor is 0.5.
    float factor = std::clamp(1.0f - std::pow(rate, dt), 0.0f, 1.0f);
    return source + (target - source) * factor;
}

}  // namespace Kestrane::Extensions

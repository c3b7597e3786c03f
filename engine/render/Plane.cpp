/*
 * Derives a plane's offset from a point on it, and measures signed distances with the same
 * equation.
 */
#include "engine/render/Plane.h"

#include <glm/geometric.hpp>

namespace Engine {

Plane Plane::FromNormalAndPoint(const glm::vec3& normal, const glm::vec3& point) {
    glm::vec3 unit = glm::normalize(normal);
    // Solves the plane equation at `point`: normal (0, 2, 0) through (0, 3, 0) gives distance -3,
    // so (0, 5, 0) measures 2.
    return Plane(unit, -glm::dot(unit, point));
}

float Plane::GetDistanceToPoint(const glm::vec3& point) const {
    return glm::dot(normal, point) + distance;
}

}  // namespace Engine

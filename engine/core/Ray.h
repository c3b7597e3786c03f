#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace Engine {

/// A half line from `origin` along `direction` (a unit vector), in world space.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    /// `direction` is made unit.
    Ray(const glm::vec3& origin, const glm::vec3& direction)
        : origin(origin), direction(glm::normalize(direction)) {}
    /// The point `distance` world units along the ray.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine

#pragma once

#include <glm/vec3.hpp>

namespace Engine {

/// The plane dot(normal, p) + distance = 0. The normal is a unit vector; points on its side have a
/// positive signed distance.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;  // world units, along -normal from the origin to the plane

    Plane() = default;
    Plane(const glm::vec3& normal, float distance) : normal(normal), distance(distance) {}
    /// The plane with `normal` (made unit) through `point`.
    static Plane FromNormalAndPoint(const glm::vec3& normal, const glm::vec3& point);

    /// World units; positive on the side the normal points to.
    float GetDistanceToPoint(const glm::vec3& point) const;
    bool GetSide(const glm::vec3& point) const { return GetDistanceToPoint(point) > 0.0f; }
};

}  // namespace Engine

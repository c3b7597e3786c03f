#include "engine/render/GeometryUtility.h"

#include <glm/geometric.hpp>

namespace Engine {
namespace {

glm::vec4 Row(const glm::mat4& m, int row) {
    return {m[0][row], m[1][row], m[2][row], m[3][row]};
}

Plane Normalised(const glm::vec4& coefficients) {
    glm::vec3 normal(coefficients);
    float length = glm::length(normal);
    return Plane(normal / length, coefficients.w / length);
}

}  // namespace

FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const glm::mat4& viewProjection) {
    // A point is inside when -w <= x, y, z <= w in clip space; each inequality, written with the
    // matrix rows, is a plane in the source space (Gribb and Hartmann) whose positive side is inside.
    const glm::vec4 x = Row(viewProjection, 0);
    const glm::vec4 y = Row(viewProjection, 1);
    const glm::vec4 z = Row(viewProjection, 2);
    const glm::vec4 w = Row(viewProjection, 3);
    return {Normalised(w + x), Normalised(w - x), Normalised(w + y),
            Normalised(w - y), Normalised(w + z), Normalised(w - z)};
}

bool GeometryUtility::TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds) {
    for (const Plane& plane : planes) {
        // The corner furthest along the normal; if even it is behind the plane, the box is outside.
        float reach = glm::dot(glm::abs(plane.normal), bounds.extents);
        if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace Engine

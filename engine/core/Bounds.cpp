#include "engine/core/Bounds.h"

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

namespace Engine {

Bounds Bounds::FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

Bounds Bounds::Transformed(const Bounds& local, const glm::mat4& matrix) {
    // Each world extent is the sum of the local extents projected onto that world axis, so the
    // absolute values of the linear part carry the half sizes over without visiting eight corners.
    Bounds world;
    world.center = glm::vec3(matrix * glm::vec4(local.center, 1.0f));
    for (int column = 0; column < 3; ++column) {
        world.extents += glm::abs(glm::vec3(matrix[column])) * local.extents[column];
    }
    return world;
}

void Bounds::SetMinMax(const glm::vec3& min, const glm::vec3& max) {
    extents = glm::max((max - min) * 0.5f, glm::vec3(0.0f));
    center = (min + max) * 0.5f;
}

void Bounds::Encapsulate(const glm::vec3& point) {
    SetMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Bounds::Contains(const glm::vec3& point) const {
    return glm::all(glm::lessThanEqual(Min(), point)) && glm::all(glm::lessThanEqual(point, Max()));
}

bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(Min(), other.Max())) &&
           glm::all(glm::lessThanEqual(other.Min(), Max()));
}

}  // namespace Engine

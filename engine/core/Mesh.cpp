/*
 * Derives a mesh's box and normals from its arrays and checks its indices. The caller runs these
 * after editing the arrays; RecalculateNormals bumps the version once the normals are done,
 * RecalculateBounds does not.
 */
#include "engine/core/Mesh.h"

#include <glm/geometric.hpp>

namespace Engine {

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    glm::vec3 low = vertices.front();
    glm::vec3 high = vertices.front();
    for (const glm::vec3& vertex : vertices) {
        low = glm::min(low, vertex);
        high = glm::max(high, vertex);
    }
    _bounds = Bounds::FromMinMax(low, high);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    // The loop below indexes the vertices unchecked, so a bad index must stop it here.
    if (!IsValid()) return;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec3& a = vertices[triangles[i]];
        const glm::vec3& b = vertices[triangles[i + 1]];
        const glm::vec3& c = vertices[triangles[i + 2]];
        // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points to the front.
        glm::vec3 weighted = glm::cross(b - a, c - a);
        // The cross product's length is twice the triangle's area, so larger triangles pull a
        // shared vertex's normal harder.
        for (int corner = 0; corner < 3; ++corner) normals[triangles[i + corner]] += weighted;
    }
    for (glm::vec3& normal : normals) {
        float length = glm::length(normal);
        // A vertex with no triangle, or only ones without area, has a zero sum and gets straight
        // up instead of a division by zero.
        normal = length > 0 ? normal / length : glm::vec3(0, 1, 0);
    }
    MarkChanged();
}

bool Mesh::IsValid() const {
    if (triangles.size() % 3 != 0) return false;
    for (int32_t index : triangles) {
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) return false;
    }
    return true;
}

}  // namespace Engine

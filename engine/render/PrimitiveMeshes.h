#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/Mesh.h"

namespace Engine {

/// Simple meshes made in code: placeholders, tests and benchmarks. Faces are wound clockwise
/// seen from the front; every face has its own vertices, so normals are flat.
class PrimitiveMeshes {
public:
    /// A box of `size` centred on the origin, every vertex of `color`.
    static std::shared_ptr<Mesh> Box(const glm::vec3& size, const glm::vec4& color = glm::vec4(1.0f));
    /// A square in the XZ plane facing +Y, centred on the origin, side `size`.
    static std::shared_ptr<Mesh> Plane(float size, const glm::vec4& color = glm::vec4(1.0f));
};

}  // namespace Engine

#pragma once

#include <functional>
#include <memory>

#include "engine/core/Mesh.h"

namespace Engine::Testing {

/// A square of cells x cells quads of `cellSize`, centred on the origin in the XZ plane and facing
/// up, each vertex lifted to height(x, z): flat or bumpy ground for physics tests and benchmarks.
inline std::shared_ptr<Mesh> GridMesh(int cells, float cellSize,
                                      const std::function<float(int x, int z)>& height = {}) {
    auto mesh = std::make_shared<Mesh>();
    const float half = cells * cellSize * 0.5f;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x)
            mesh->vertices.emplace_back(x * cellSize - half, height ? height(x, z) : 0.0f,
                                        z * cellSize - half);
    }
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            int corner = z * (cells + 1) + x;
            int above = corner + cells + 1;
            mesh->triangles.insert(mesh->triangles.end(),
                                   {corner, above, corner + 1, corner + 1, above, above + 1});
        }
    }
    mesh->MarkChanged();
    return mesh;
}

}  // namespace Engine::Testing

#include "engine/render/PrimitiveMeshes.h"

namespace Engine {
namespace {

/// A square face at `center` spanned by the half-axes u and v; cross(u, v) is its front.
void AddFace(Mesh& mesh, const glm::vec3& center, const glm::vec3& u, const glm::vec3& v,
             const glm::vec4& color) {
    const auto base = static_cast<int32_t>(mesh.vertices.size());
    for (const glm::vec3& corner : {center - u - v, center + u - v, center + u + v, center - u + v}) {
        mesh.vertices.push_back(corner);
        mesh.colors.push_back(color);
    }
    mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Finish(Mesh& mesh) {
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    mesh.MarkChanged();
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMeshes::Box(const glm::vec3& size, const glm::vec4& color) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Box";
    const glm::vec3 half = size * 0.5f;
    const glm::vec3 x(half.x, 0, 0), y(0, half.y, 0), z(0, 0, half.z);
    // Pairs (u, v) with cross(u, v) along each face's outward axis.
    AddFace(*mesh, x, y, z, color);
    AddFace(*mesh, -x, z, y, color);
    AddFace(*mesh, y, z, x, color);
    AddFace(*mesh, -y, x, z, color);
    AddFace(*mesh, z, x, y, color);
    AddFace(*mesh, -z, y, x, color);
    Finish(*mesh);
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Plane(float size, const glm::vec4& color) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Plane";
    const float half = size * 0.5f;
    AddFace(*mesh, glm::vec3(0.0f), glm::vec3(0, 0, half), glm::vec3(half, 0, 0), color);
    Finish(*mesh);
    return mesh;
}

}  // namespace Engine

#include "engine/render/gl/GlMeshCache.h"

#include <glm/mat4x4.hpp>

#include "engine/core/Mesh.h"

namespace Engine {

const GlGeometry* GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->triangles.empty()) return nullptr;
    Entry& entry = _entries[mesh.get()];
    // A new mesh may sit where a dead one was: the weak pointer tells them apart.
    const bool sameMesh = !entry.mesh.expired() && entry.mesh.lock() == mesh;
    if (!entry.geometry || !sameMesh || entry.version != mesh->Version()) {
        std::vector<SceneVertex> vertices;
        std::vector<uint32_t> indices;
        GlGeometry::AppendMesh(*mesh, glm::mat4(1.0f), glm::vec4(1.0f), vertices, indices);
        if (!entry.geometry) entry.geometry = std::make_unique<GlGeometry>();
        entry.geometry->Upload(vertices, indices);
        entry.mesh = mesh;
        entry.version = mesh->Version();
    }
    return entry.geometry.get();
}

void GlMeshCache::Purge() {
    std::erase_if(_entries, [](const auto& entry) { return entry.second.mesh.expired(); });
}

}  // namespace Engine

#include "engine/render/gl/GlMeshCache.h"

#include <glm/mat4x4.hpp>

#include "engine/core/Mesh.h"

namespace Engine {

const GlGeometry* GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->triangles.empty()) return nullptr;
    Entry& entry = _entries[mesh.get()];
    // A new mesh may sit where a dead one was: the weak pointer tells them apart.
    const bool sameMesh = !entry.mesh.expired() && entry.mesh.lock() == mesh;
    if (entry.geometry && sameMesh && entry.version == mesh->Version()) return entry.geometry.get();
    if (!entry.geometry || !sameMesh || !UpdateRun(entry, *mesh)) {
        std::vector<SceneVertex> vertices;
        std::vector<uint32_t> indices;
        GlGeometry::AppendMesh(*mesh, glm::mat4(1.0f), glm::vec4(1.0f), vertices, indices);
        if (!entry.geometry) entry.geometry = std::make_unique<GlGeometry>();
        entry.geometry->Upload(vertices, indices);
        entry.mesh = mesh;
    }
    entry.version = mesh->Version();
    return entry.geometry.get();
}

bool GlMeshCache::UpdateRun(Entry& entry, const Mesh& mesh) {
    // Only a copy one change behind, of a run of triangles, of a mesh whose every index was
    // uploaded (one GL vertex per index, in the index order), can take just that run.
    const Mesh::TriangleRun* run = mesh.LastChange();
    if (!run || entry.version + 1 != mesh.Version() || entry.geometry->VertexCount() != mesh.triangles.size())
        return false;
    _runVertices.clear();
    if (!GlGeometry::AppendCorners(mesh, glm::mat4(1.0f), glm::vec4(1.0f), *run, _runVertices)) return false;
    entry.geometry->UpdateVertices(run->first, _runVertices);
    return true;
}

void GlMeshCache::Purge() {
    std::erase_if(_entries, [](const auto& entry) { return entry.second.mesh.expired(); });
}

}  // namespace Engine

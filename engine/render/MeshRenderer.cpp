#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace Engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials.front() = std::move(material);
    _ownsMaterial = false;
}

Material& MeshRenderer::material() {
    if (!_ownsMaterial) {
        auto own = sharedMaterials.empty() || !sharedMaterials.front()
                       ? std::make_shared<Material>()
                       : std::make_shared<Material>(*sharedMaterials.front());
        if (!own->name.empty()) own->name += " (Instance)";
        SetSharedMaterial(std::move(own));
        _ownsMaterial = true;
    }
    return *sharedMaterials.front();
}

const std::shared_ptr<Mesh>* MeshRenderer::MeshSlot() const {
    const auto* filter = gameObject().GetComponent<MeshFilter>();
    return filter ? &filter->sharedMesh : nullptr;
}

Mesh* MeshRenderer::DrawnMesh() const {
    const auto* slot = MeshSlot();
    return slot ? slot->get() : nullptr;
}

void MeshRenderer::RefreshBounds() {
    const Mesh* mesh = DrawnMesh();
    if (!mesh) return;
    if (mesh == _boundsMesh && mesh->Version() == _boundsVersion) return;
    // Measured here rather than taken from mesh->GetBounds(): code that edits a mesh need not
    // recompute its box, and the mesh itself (perhaps shared) stays untouched.
    const Mesh::TriangleRun* run = mesh->LastChange();
    if (run && mesh == _boundsMesh && mesh->Version() == _boundsVersion + 1)
        GrowBounds(*mesh, *run);
    else
        MeasureBounds(*mesh);
    _boundsMesh = mesh;
    _boundsVersion = mesh->Version();
}

void MeshRenderer::MeasureBounds(const Mesh& mesh) {
    localBounds = Bounds();
    if (mesh.vertices.empty()) return;
    glm::vec3 low = mesh.vertices.front();
    glm::vec3 high = low;
    for (const glm::vec3& vertex : mesh.vertices) {
        low = glm::min(low, vertex);
        high = glm::max(high, vertex);
    }
    localBounds = Bounds::FromMinMax(low, high);
}

void MeshRenderer::GrowBounds(const Mesh& mesh, const Mesh::TriangleRun& run) {
    // The box keeps what the run's old vertices reached: it may be larger than the mesh, never
    // smaller, so nothing the mesh draws is culled.
    const size_t end = std::min(run.first + run.count, mesh.triangles.size());
    for (size_t i = run.first; i < end; ++i) {
        const auto index = static_cast<size_t>(mesh.triangles[i]);
        if (index < mesh.vertices.size()) localBounds.Encapsulate(mesh.vertices[index]);
    }
}

}  // namespace Engine

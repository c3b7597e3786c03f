/*
 * Merges many mesh renderers into two world-space meshes, one lit and one unlit, and skips the
 * work while nothing has changed. Update describes the renderers as a list of parts and compares
 * it with the list behind the last build. Only a difference leads to Build, which reads colours,
 * kinds and poses from the stored parts.
 */
#include "engine/render/gl/GlStaticBatch.h"

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {
namespace {

// May return a reference to fallback itself, so the fallback must outlive the result.
const Material& MaterialOf(const MeshRenderer& renderer, const Material& fallback) {
    const Material* material = renderer.sharedMaterial();
    return material ? *material : fallback;
}

Bounds BoundsOf(const std::vector<SceneVertex>& vertices) {
    // No vertices give default bounds; otherwise the first vertex seeds both corners, so the box
    // never takes in the origin by accident.
    if (vertices.empty()) return {};
    glm::vec3 min = vertices.front().position;
    glm::vec3 max = min;
    for (const SceneVertex& vertex : vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    return Bounds::FromMinMax(min, max);
}

}  // namespace

std::vector<GlStaticBatch::Part> GlStaticBatch::Describe(const std::vector<MeshRenderer*>& renderers) {
    const Material fallback;
    std::vector<Part> parts;
    parts.reserve(renderers.size());
    for (const MeshRenderer* renderer : renderers) {
        const Mesh* mesh = renderer->DrawnMesh();
        const Material& material = MaterialOf(*renderer, fallback);
        // A renderer without a mesh still gets a part, which keeps parts and renderers aligned
        // index by index for Build.
        parts.push_back({renderer, mesh, mesh ? mesh->Version() : 0, material.color, material.kind,
                         renderer->transform().LocalToWorldMatrix()});
    }
    return parts;
}

void GlStaticBatch::Update(const std::vector<MeshRenderer*>& renderers) {
    std::vector<Part> parts = Describe(renderers);
    // The comparison depends on order, so the same renderers in another order cause a rebuild. An
    // empty first list equals the initial _built and builds nothing.
    if (parts == _built) return;
    // Must be stored before Build, which looks up each renderer's part in _built.
    _built = std::move(parts);
    Build(renderers);
}

void GlStaticBatch::Build(const std::vector<MeshRenderer*>& renderers) {
    std::vector<SceneVertex> litVertices, unlitVertices;
    std::vector<uint32_t> litIndices, unlitIndices;
    for (size_t index = 0; index < renderers.size(); ++index) {
        const Mesh* mesh = renderers[index]->DrawnMesh();
        if (!mesh) continue;
        const Part& part = _built[index];
        const bool lit = part.kind == MaterialKind::Lit;
        GlGeometry::AppendMesh(*mesh, part.toWorld, part.color, lit ? litVertices : unlitVertices,
                               lit ? litIndices : unlitIndices);
    }
    _lit.geometry.Upload(litVertices, litIndices);
    _lit.bounds = BoundsOf(litVertices);
    _unlit.geometry.Upload(unlitVertices, unlitIndices);
    _unlit.bounds = BoundsOf(unlitVertices);
    ++_rebuilds;
}

}  // namespace Engine

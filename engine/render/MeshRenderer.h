#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

/// Draws the mesh of its object's MeshFilter with its materials (the first one for the whole
/// mesh; further slots are kept for data written for engines with sub-meshes). Keeps localBounds
/// equal to the mesh's bounds, so visibility follows the mesh also when headless.
class MeshRenderer : public Renderer {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    /// A copy shares the original's materials, even one the original made its own.
    static constexpr bool CopiesDeclaredFieldsOnly = true;

    static void Fields(FieldList<MeshRenderer> f) {
        Renderer::Fields(f);
        f("materials", &MeshRenderer::sharedMaterials);
    }

    void Awake() override { RefreshBounds(); }

    /// The first material, shared with every other renderer that uses it; null when there is none.
    Material* sharedMaterial() const {
        return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get();
    }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of the first material, made on the first call (changing it changes
    /// no other object); a fresh lit material when there was none.
    Material& material();

    /// The mesh of the object's MeshFilter, or null.
    const std::shared_ptr<Mesh>* MeshSlot() const;
    Mesh* DrawnMesh() const;
    /// Sets localBounds from the mesh when the mesh or its version changed since the last call;
    /// after a change of a run of triangles only, grows it to hold that run's vertices.
    void RefreshBounds();

private:
    void MeasureBounds(const Mesh& mesh);
    void GrowBounds(const Mesh& mesh, const Mesh::TriangleRun& run);

    const Mesh* _boundsMesh = nullptr;
    uint64_t _boundsVersion = 0;
    bool _ownsMaterial = false;
};

}  // namespace Engine

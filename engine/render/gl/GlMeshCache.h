#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/GlGeometry.h"

namespace Engine {

class Mesh;

/// The GL copies of the meshes drawn one by one, in their own local space. A mesh is uploaded the
/// first time it is drawn and again whenever its version moves: whole, or only the run of
/// triangles its last change named when the copy was one change behind. Copies of meshes that no
/// longer exist are dropped by Purge.
class GlMeshCache {
public:
    /// The mesh's geometry, up to date; null for a mesh without triangles.
    const GlGeometry* Get(const std::shared_ptr<Mesh>& mesh);
    void Purge();
    size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        uint64_t version = 0;
        std::unique_ptr<GlGeometry> geometry;
    };
    /// Uploads the run of the mesh's last change alone, when the entry allows; whether it did.
    bool UpdateRun(Entry& entry, const Mesh& mesh);

    std::unordered_map<const Mesh*, Entry> _entries;
    std::vector<SceneVertex> _runVertices;  // kept: a run is redone every frame marks are laid
};

}  // namespace Engine

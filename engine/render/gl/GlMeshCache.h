#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl/GlGeometry.h"

namespace Engine {

class Mesh;

/// The GL copies of the meshes drawn one by one, in their own local space. A mesh is uploaded the
/// first time it is drawn and again whenever its version moves; copies of meshes that no longer
/// exist are dropped by Purge.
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
    std::unordered_map<const Mesh*, Entry> _entries;
};

}  // namespace Engine

#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Material.h"
#include "engine/render/gl/GlGeometry.h"

namespace Engine {

class Mesh;
class MeshRenderer;

/// The static scenery (objects marked static, opaque materials) merged in world space into one
/// lit and one unlit piece of geometry, so a whole track costs two draw calls. Rebuilt only when
/// the set of renderers, their meshes, materials or poses changed since the last build.
class GlStaticBatch {
public:
    /// One of the two merged meshes and the world box around it.
    struct Piece {
        GlGeometry geometry;
        Bounds bounds;
    };

    /// Takes the renderers to batch this frame (in a stable order).
    void Update(const std::vector<MeshRenderer*>& renderers);
    const Piece& Lit() const { return _lit; }
    const Piece& Unlit() const { return _unlit; }
    int Rebuilds() const { return _rebuilds; }

private:
    struct Part {
        const MeshRenderer* renderer;
        const Mesh* mesh;
        uint64_t meshVersion;
        glm::vec4 color;
        MaterialKind kind;
        glm::mat4 toWorld;
        bool operator==(const Part&) const = default;
    };
    static std::vector<Part> Describe(const std::vector<MeshRenderer*>& renderers);
    void Build(const std::vector<MeshRenderer*>& renderers);

    std::vector<Part> _built;
    Piece _lit;
    Piece _unlit;
    int _rebuilds = 0;
};

}  // namespace Engine

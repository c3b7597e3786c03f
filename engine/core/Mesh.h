#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"

namespace Engine {

/// Triangle geometry built from arrays: drawn by mesh renderers, collided with by mesh colliders.
/// Shared between everything that uses it (std::shared_ptr<Mesh>); copies of a template share
/// their meshes. A mesh may change at run time (skid marks): every change bumps Version(), so a
/// renderer or collider knows when to rebuild what it derived from it.
class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;  // one per vertex, or empty
    std::vector<glm::vec2> uv;       // one per vertex, or empty
    std::vector<glm::vec4> colors;   // one per vertex (linear RGBA), or empty
    std::vector<int32_t> triangles;  // three vertex indices per triangle, clockwise seen from the front

    /// A run of the triangle array: `count` indices from `first` (both multiples of three).
    struct TriangleRun {
        size_t first = 0;
        size_t count = 0;
    };

    /// Call after changing the arrays.
    void MarkChanged() {
        ++_version;
        _lastChangeWhole = true;
    }
    /// Call after changing only the indices of `run` and the vertices they name (their positions,
    /// normals, uvs or colours), where no triangle outside the run names a vertex that changed and
    /// no array changed its size. Whoever holds what the version before gave can then redo that
    /// run alone (a ring of skid marks rewrites a few quads of thousands a frame).
    void MarkTrianglesChanged(TriangleRun run) {
        ++_version;
        _lastChangeWhole = false;
        _lastChange = run;
    }
    uint64_t Version() const { return _version; }
    /// What the step to Version() changed: a run of triangles, or null when it may be anything.
    const TriangleRun* LastChange() const { return _lastChangeWhole ? nullptr : &_lastChange; }
    /// The box around the vertices (recomputed by RecalculateBounds).
    const Bounds& GetBounds() const { return _bounds; }
    void RecalculateBounds();
    /// Sets the box by hand: a mesh rewritten every frame (skid marks) keeps one box for all of it.
    void SetBounds(const Bounds& bounds) { _bounds = bounds; }
    /// Flat-free smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    /// True when every index is inside the vertex array and the index count is a multiple of three.
    bool IsValid() const;

private:
    Bounds _bounds;
    uint64_t _version = 1;
    bool _lastChangeWhole = true;
    TriangleRun _lastChange;
};

}  // namespace Engine

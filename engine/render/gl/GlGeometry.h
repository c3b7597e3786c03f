#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Mesh.h"

namespace Engine {

/// The vertex of everything drawn in the 3-D scene. `normal` is its triangle's (any length, either
/// side: the shader turns it to the viewer); particles, which are never lit, leave it zero.
struct SceneVertex {
    glm::vec3 position;
    glm::vec4 color;
    glm::vec3 normal{0.0f};
};

/// Indexed triangles in GL buffers (a vertex array with its vertex and index buffers), refilled
/// whole by Upload, or a run of vertices at a time by UpdateVertices. Needs a current GL context
/// for its whole life.
class GlGeometry {
public:
    GlGeometry();
    ~GlGeometry();
    GlGeometry(const GlGeometry&) = delete;
    GlGeometry& operator=(const GlGeometry&) = delete;

    /// `streamed`: refilled every frame (particles) rather than once in a while (meshes, batches).
    void Upload(const std::vector<SceneVertex>& vertices, const std::vector<uint32_t>& indices,
                bool streamed = false);
    /// Overwrites the uploaded vertices from `first` on with `vertices`; nothing when they would
    /// reach past the end.
    void UpdateVertices(size_t first, const std::vector<SceneVertex>& vertices);
    void Draw() const;
    uint32_t IndexCount() const { return _indexCount; }
    size_t VertexCount() const { return _vertexCount; }

    /// Appends the mesh's triangles through `toWorld`, its vertex colours (white without) times
    /// `tint`: three vertices of its own for every triangle, each with the triangle's normal, so
    /// that a triangle is lit as one flat face. A mesh whose indices do not fit its vertices adds
    /// nothing.
    static void AppendMesh(const Mesh& mesh, const glm::mat4& toWorld, const glm::vec4& tint,
                           std::vector<SceneVertex>& vertices, std::vector<uint32_t>& indices);
    /// Appends the three corners AppendMesh makes for each triangle of `run` (no indices); false,
    /// with some perhaps appended, when the run or an index in it does not fit the mesh.
    static bool AppendCorners(const Mesh& mesh, const glm::mat4& toWorld, const glm::vec4& tint,
                              Mesh::TriangleRun run, std::vector<SceneVertex>& vertices);

private:
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    size_t _vertexCount = 0;
    uint32_t _indexCount = 0;
};

}  // namespace Engine

/*
 * Holds triangles in GL buffers and turns meshes into the vertices that fill them. AppendMesh and
 * AppendCorners work on plain vectors and make no GL calls; Upload then sends the vectors whole,
 * and UpdateVertices overwrites part of what was sent. Vertices come out in the order of the
 * mesh's indices, so a run of triangles sits at the same offsets in the mesh and in a buffer
 * filled from that mesh alone.
 */
#include "engine/render/gl/GlGeometry.h"

#include <cstddef>

#include <glm/geometric.hpp>

#include "engine/core/Mesh.h"

namespace Engine {

GlGeometry::GlGeometry() {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    // The vertex array must be bound first: it records the index buffer binding and, with each
    // attribute pointer, the vertex buffer bound at that moment. Draw then needs to bind only the
    // vertex array.
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    // Attributes 0, 1 and 2 are position, colour and normal; a shader drawing this geometry must
    // declare its inputs at the same locations.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SceneVertex),
                          reinterpret_cast<const void*>(offsetof(SceneVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(SceneVertex),
                          reinterpret_cast<const void*>(offsetof(SceneVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(SceneVertex),
                          reinterpret_cast<const void*>(offsetof(SceneVertex, normal)));
    glBindVertexArray(0);
}

GlGeometry::~GlGeometry() {
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void GlGeometry::Upload(const std::vector<SceneVertex>& vertices, const std::vector<uint32_t>& indices,
                        bool streamed) {
    const GLenum usage = streamed ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    // Binding the vertex array also brings back its index buffer, which is why only the vertex
    // buffer is bound by hand below.
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SceneVertex)),
                 vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), usage);
    glBindVertexArray(0);
    _vertexCount = vertices.size();
    _indexCount = static_cast<uint32_t>(indices.size());
}

void GlGeometry::Draw() const {
    if (_indexCount == 0) return;
    glBindVertexArray(_vertexArray);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indexCount), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void GlGeometry::UpdateVertices(size_t first, const std::vector<SceneVertex>& vertices) {
    // With 6 vertices uploaded, 3 from `first` 3 fit, but 4 would end at 7 and are dropped whole.
    if (first + vertices.size() > _vertexCount) return;
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(SceneVertex)),
                    static_cast<GLsizeiptr>(vertices.size() * sizeof(SceneVertex)), vertices.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlGeometry::AppendMesh(const Mesh& mesh, const glm::mat4& toWorld, const glm::vec4& tint,
                            std::vector<SceneVertex>& vertices, std::vector<uint32_t>& indices) {
    if (!mesh.IsValid()) return;
    const size_t base = vertices.size();
    // `triangles` holds indices, three per triangle, and each becomes one vertex.
    vertices.reserve(base + mesh.triangles.size());
    indices.reserve(indices.size() + mesh.triangles.size());
    AppendCorners(mesh, toWorld, tint, {0, mesh.triangles.size()}, vertices);
    // Counts the vertices really added, so the indices stay right even if AppendCorners stopped
    // early. With base 6, one triangle gives 6, 7, 8.
    for (size_t corner = base; corner < vertices.size(); ++corner)
        indices.push_back(static_cast<uint32_t>(corner));
}

bool GlGeometry::AppendCorners(const Mesh& mesh, const glm::mat4& toWorld, const glm::vec4& tint,
                               Mesh::TriangleRun run, std::vector<SceneVertex>& vertices) {
    // `first` and `count` are in indices, not triangles, so both must be multiples of 3.
    if (run.first % 3 != 0 || run.count % 3 != 0 || run.first + run.count > mesh.triangles.size())
        return false;
    // Colours count only when there is one for each vertex; otherwise the mesh is white before the
    // tint.
    const bool colored = mesh.colors.size() == mesh.vertices.size();
    for (size_t first = run.first; first < run.first + run.count; first += 3) {
        SceneVertex corners[3];
        for (size_t corner = 0; corner < 3; ++corner) {
            const auto index = static_cast<size_t>(mesh.triangles[first + corner]);
            // A negative index has become a huge one in the cast and fails here too. The corners
            // are pushed only after all three pass, so no partial triangle is appended.
            if (index >= mesh.vertices.size()) return false;
            corners[corner].position = glm::vec3(toWorld * glm::vec4(mesh.vertices[index], 1.0f));
            corners[corner].color = (colored ? mesh.colors[index] : glm::vec4(1.0f)) * tint;
        }
        // Taken from the transformed corners, so it stays perpendicular to the face under uneven
        // scaling, with no separate normal matrix.
        const glm::vec3 normal =
            glm::cross(corners[1].position - corners[0].position, corners[2].position - corners[0].position);
        for (SceneVertex& corner : corners) {
            corner.normal = normal;
            vertices.push_back(corner);
        }
    }
    return true;
}

}  // namespace Engine

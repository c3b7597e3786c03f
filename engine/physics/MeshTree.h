#pragma once

#include <cstdint>
#include <future>
#include <memory>

class btBvhTriangleMeshShape;

namespace Engine {

class Mesh;

/// The exact-triangle collision tree of one mesh, shared by every collider copied from the same
/// template: building a tree costs millions of instructions, so it is built once per mesh (on a
/// worker thread as soon as the template has loaded) and never anew for each copy of a piece.
/// Each copy wraps the shared tree in a shape of its own, scaled by its world scale.
class MeshTree {
public:
    /// Starts building this mesh's tree on a worker thread, unless it is built or being built.
    void Prepare(const std::shared_ptr<Mesh>& mesh);
    /// The tree of the mesh as it is now: waits for the worker's tree, or builds one here when the
    /// mesh was never prepared or has changed since. Null for a mesh with no triangles.
    std::shared_ptr<btBvhTriangleMeshShape> Get(const std::shared_ptr<Mesh>& mesh);

private:
    bool Matches(const std::shared_ptr<Mesh>& mesh) const;
    void Start(const std::shared_ptr<Mesh>& mesh, std::launch where);

    std::shared_ptr<const Mesh> _mesh;
    uint64_t _version = 0;
    std::shared_future<std::shared_ptr<btBvhTriangleMeshShape>> _tree;
};

}  // namespace Engine

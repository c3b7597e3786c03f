#include "engine/physics/MeshTree.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Mesh.h"
#include "engine/core/WorkerLaunch.h"

namespace Engine {
namespace {

/// An exact triangle mesh that owns its triangles and knows which of their edges are inside the
/// surface, so that bodies slide across those edges instead of catching on them.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> triangles)
        : btBvhTriangleMeshShape(triangles.get(), true), _triangles(std::move(triangles)) {
        btGenerateInternalEdgeInfo(this, &_edges);
    }

private:
    std::unique_ptr<btTriangleMesh> _triangles;
    btTriangleInfoMap _edges;
};

/// The triangles as Bullet keeps them: copied here, so a worker never reads the mesh itself.
std::unique_ptr<btTriangleMesh> CopyTriangles(const Mesh& mesh) {
    auto triangles = std::make_unique<btTriangleMesh>(true, false);
    triangles->preallocateVertices(static_cast<int>(mesh.triangles.size()));
    auto vertex = [&](int32_t index) {
        const glm::vec3& v = mesh.vertices[index];
        return btVector3(v.x, v.y, v.z);
    };
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        triangles->addTriangle(vertex(mesh.triangles[i]), vertex(mesh.triangles[i + 1]),
                               vertex(mesh.triangles[i + 2]));
    }
    return triangles;
}

}  // namespace

bool MeshTree::Matches(const std::shared_ptr<Mesh>& mesh) const {
    return _tree.valid() && _mesh == mesh && _version == mesh->Version();
}

void MeshTree::Start(const std::shared_ptr<Mesh>& mesh, std::launch where) {
    _mesh = mesh;
    _version = mesh->Version();
    if (mesh->triangles.size() < 3 || !mesh->IsValid()) {
        std::promise<std::shared_ptr<btBvhTriangleMeshShape>> none;
        none.set_value(nullptr);
        _tree = none.get_future().share();
        return;
    }
    auto build = [triangles = CopyTriangles(*mesh)]() mutable -> std::shared_ptr<btBvhTriangleMeshShape> {
        return std::make_shared<OwnedMeshShape>(std::move(triangles));
    };
    _tree = std::async(where, std::move(build)).share();
}

void MeshTree::Prepare(const std::shared_ptr<Mesh>& mesh) {
    if (mesh && !Matches(mesh)) Start(mesh, WorkerLaunch);
}

std::shared_ptr<btBvhTriangleMeshShape> MeshTree::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return nullptr;
    if (!Matches(mesh)) Start(mesh, std::launch::deferred);
    return _tree.get();
}

}  // namespace Engine

#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletDynamicsCommon.h>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

/// Bullet grows a hull by its margin; keep that growth to a centimetre.
constexpr float HullMargin = 0.01f;

/// One copy's view of the shared tree: its own shape (the physics world marks each shape as its
/// collider's), at the copy's world scale.
class SharedMeshShape : public btScaledBvhTriangleMeshShape {
public:
    SharedMeshShape(std::shared_ptr<btBvhTriangleMeshShape> tree, const glm::vec3& scale)
        : btScaledBvhTriangleMeshShape(tree.get(), btVector3(scale.x, scale.y, scale.z)),
          _tree(std::move(tree)) {}

private:
    std::shared_ptr<btBvhTriangleMeshShape> _tree;
};

}  // namespace

MeshCollider::MeshCollider(const MeshCollider& original)
    : Collider(original),
      _sharedMesh(original._sharedMesh),
      _convex(original._convex),
      _tree(original._tree) {
    if (!_convex) _tree->Prepare(_sharedMesh);
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    _sharedMesh = std::move(mesh);
    _tree = std::make_shared<MeshTree>();
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    _convex = convex;
    ShapeChanged();
}

uint64_t MeshCollider::ShapeVersion() const {
    // Both the collider's own settings and the mesh's arrays count.
    uint64_t meshVersion = _sharedMesh ? _sharedMesh->Version() : 0;
    return (Collider::ShapeVersion() << 32) ^ meshVersion;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const glm::vec3& worldScale,
                                                           bool convexOnly) const {
    if (!_sharedMesh || _sharedMesh->triangles.empty()) return nullptr;
    const Mesh& mesh = *_sharedMesh;
    if (!mesh.IsValid()) {
        Log::Warning("mesh collider on \"" + gameObject().Name() + "\": mesh \"" + mesh.name +
                     "\" has bad triangle indices; it collides with nothing");
        return nullptr;
    }
    auto scaled = [&](int32_t index) {
        glm::vec3 v = mesh.vertices[index] * worldScale;
        return btVector3(v.x, v.y, v.z);
    };
    if (convexOnly || _convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (size_t i = 0; i < mesh.vertices.size(); ++i)
            hull->addPoint(scaled(static_cast<int32_t>(i)), false);
        hull->setMargin(HullMargin);
        hull->recalcLocalAabb();
        return hull;
    }
    std::shared_ptr<btBvhTriangleMeshShape> tree = _tree->Get(_sharedMesh);
    if (!tree) return nullptr;
    return std::make_unique<SharedMeshShape>(std::move(tree), worldScale);
}

float MeshCollider::Volume(const glm::vec3& worldScale) const {
    if (!_sharedMesh || _sharedMesh->vertices.empty()) return 0;
    glm::vec3 low = _sharedMesh->vertices.front() * worldScale;
    glm::vec3 high = low;
    for (const glm::vec3& vertex : _sharedMesh->vertices) {
        low = glm::min(low, vertex * worldScale);
        high = glm::max(high, vertex * worldScale);
    }
    glm::vec3 size = high - low;
    return size.x * size.y * size.z;  // the box around the hull: near enough for a mass share
}

}  // namespace Engine

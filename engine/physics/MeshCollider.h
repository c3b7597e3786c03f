#pragma once

#include <memory>

#include "engine/core/Mesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshTree.h"

namespace Engine {

/// Collides with the triangles of a mesh (track pieces built from arrays). Static scenery keeps the
/// exact triangles; a body (kinematic or not) or a trigger volume carries the mesh's convex hull (as
/// with `convex` set). Rebuilt when the mesh changes (Mesh::Version) or another mesh is set. The
/// copies of a template share the exact triangles' tree, built on a worker thread from the moment
/// the first copy is made: templates that are never copied (the pieces of the other worlds, a
/// session that ends at once) cost no tree.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    /// The copy shares the original's tree, which starts building now unless it is built or being
    /// built (a copy made ahead of its need finds it ready).
    MeshCollider(const MeshCollider& original);

    const std::shared_ptr<Mesh>& SharedMesh() const { return _sharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    bool Convex() const { return _convex; }
    void SetConvex(bool convex);

    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& worldScale, bool convexOnly) const override;
    float Volume(const glm::vec3& worldScale) const override;
    uint64_t ShapeVersion() const override;

    static void Fields(FieldList<MeshCollider> f) {
        Collider::Fields(f);
        f("sharedMesh", &MeshCollider::_sharedMesh);
        f("convex", &MeshCollider::_convex);
    }

private:
    std::shared_ptr<Mesh> _sharedMesh;
    bool _convex = false;
    /// Shared with the copies (a copy takes the pointer); a new mesh gets a tree of its own.
    std::shared_ptr<MeshTree> _tree = std::make_shared<MeshTree>();
};

}  // namespace Engine

#pragma once

// A row of rays against one triangle mesh (engine/physics internals only).

#include <btBulletCollisionCommon.h>

#include <span>
#include <vector>

namespace Engine {

/// One walk of a mesh's tree for a whole row of rays. Bullet's ray test walks the tree once per
/// ray, and a row of short probes side by side passes the same nodes again and again. This walks
/// the tree once for the box around the row, keeping the leaves it meets, then gives each ray the
/// leaves Bullet's walk would give it (its own tests of a leaf's box, and a leaf passes them only
/// where every node above it does) in the tree's order, each tested with Bullet's own triangle test
/// from the same starting distance: the same hits, bit for bit, as btCollisionWorld::rayTestSingle.
/// Meshes with a quantized tree, scaled or not; Handles tells.
class MeshRayRow {
public:
    static bool Handles(const btCollisionObject& object);

    /// With room for the leaves a row across a road meets.
    MeshRayRow() { _leaves.reserve(LeavesAhead); }

    /// Walks the mesh of `object` (one Handles accepts) for the rays from each of `from` to the
    /// same entry of `to` (world space).
    void Gather(const btCollisionObject& object, std::span<const btVector3> from,
                std::span<const btVector3> to);
    /// The ray test of one ray of the row against the gathered mesh, reported to `callback` as
    /// rayTestSingle reports it.
    void Cast(const btVector3& from, const btVector3& to,
              btCollisionWorld::RayResultCallback& callback) const;

private:
    struct Leaf {
        unsigned short low[3];  // the leaf's quantized box
        unsigned short high[3];
        btVector3 corners[3];  // its triangle, as the tree's walk reads it from the mesh
        int part;
        int index;
    };

    /// A ray's ends in the space of the mesh's own tree, as Bullet's ray test computes them.
    void ToTree(const btVector3& from, const btVector3& to, btVector3& treeFrom, btVector3& treeTo) const;
    void Keep(const btQuantizedBvhNode& node);

    const btCollisionObject* _object = nullptr;
    const btBvhTriangleMeshShape* _mesh = nullptr;
    const btQuantizedBvh* _tree = nullptr;
    btTransform _toLocal;
    btVector3 _scale{1, 1, 1};
    bool _scaled = false;
    std::vector<Leaf> _leaves;  // in the tree's order
    static constexpr size_t LeavesAhead = 256;
};

}  // namespace Engine

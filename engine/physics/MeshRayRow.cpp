/*
 * Casts a row of rays against one Bullet triangle mesh while walking its tree only once. Gather
 * puts one box around the whole row and copies the leaves it meets, corners included; Cast tests
 * one ray at a time against that list and reports hits to Bullet's callback. Handles must accept
 * the object before Gather, and its shape and pose must stay the same until the last Cast.
 */
#include "engine/physics/MeshRayRow.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

namespace Engine {
namespace {

// Finds the mesh that owns the tree: the shape itself, or the unscaled child of a scaled one. The
// const is cast away because Bullet's getOptimizedBvh is not a const method.
btBvhTriangleMeshShape* MeshOf(const btCollisionShape* shape) {
    auto* own = const_cast<btCollisionShape*>(shape);
    if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
        return static_cast<btBvhTriangleMeshShape*>(own);
    if (shape->getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE)
        return static_cast<btScaledBvhTriangleMeshShape*>(own)->getChildShape();
    return nullptr;
}

/// Bullet's report of a triangle hit, as its ray test of a mesh makes it: the normal turned into
/// world space, the triangle's part and index as the shape information.
class ReportHit : public btTriangleRaycastCallback {
public:
    ReportHit(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback,
              const btCollisionObject& object)
        : btTriangleRaycastCallback(from, to, callback.m_flags), _callback(callback), _object(object) {
        // Starting from the callback's closest fraction drops triangles that lie behind a hit it
        // already has.
        m_hitFraction = callback.m_closestHitFraction;
    }
    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId,
                       int triangleIndex) override {
        btCollisionWorld::LocalShapeInfo shapeInfo;
        shapeInfo.m_shapePart = partId;
        shapeInfo.m_triangleIndex = triangleIndex;
        const btVector3 hitNormalWorld = _object.getWorldTransform().getBasis() * hitNormalLocal;
        btCollisionWorld::LocalRayResult result(&_object, &shapeInfo, hitNormalWorld, hitFraction);
        // Bullet takes the returned fraction as the new limit, so a near hit cuts off later
        // triangles. The true says that the normal is already in world space.
        return _callback.addSingleResult(result, true);
    }

private:
    btCollisionWorld::RayResultCallback& _callback;
    const btCollisionObject& _object;
};

}  // namespace

bool MeshRayRow::Handles(const btCollisionObject& object) {
    btBvhTriangleMeshShape* mesh = MeshOf(object.getCollisionShape());
    // Gather and Cast read quantized nodes and use the tree unchecked, so a mesh without such a
    // tree is refused here.
    return mesh && mesh->getOptimizedBvh() && mesh->getOptimizedBvh()->isQuantized();
}

void MeshRayRow::ToTree(const btVector3& from, const btVector3& to, btVector3& treeFrom,
                        btVector3& treeTo) const {
    treeFrom = _toLocal * from;
    treeTo = _toLocal * to;
    // The tree holds unscaled positions: at scale (2, 1, 1), a local x of 6 becomes 3. Both ends
    // take the same linear map, so a hit fraction found in tree space also holds for the world
    // ray.
    if (_scaled) {
        treeFrom = treeFrom / _scale;
        treeTo = treeTo / _scale;
    }
}

// Needs an object that Handles accepts and at least as many ends in `to` as starts in `from`. A
// later Cast finds all its triangles only if its ray lies within the box of these rays.
void MeshRayRow::Gather(const btCollisionObject& object, std::span<const btVector3> from,
                        std::span<const btVector3> to) {
    _leaves.clear();
    const btCollisionShape* shape = object.getCollisionShape();
    btBvhTriangleMeshShape* mesh = MeshOf(shape);
    btQuantizedBvh* tree = mesh->getOptimizedBvh();
    _object = &object;
    _mesh = mesh;
    _tree = tree;
    _toLocal = object.getWorldTransform().inverse();
    _scaled = shape->getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE;
    _scale = _scaled ? shape->getLocalScaling() : btVector3(1, 1, 1);
    // An empty row leaves no leaves, so Cast reports nothing; going on would use low and high
    // unset.
    if (from.empty()) return;
    btVector3 low, high;
    for (size_t ray = 0; ray < from.size(); ++ray) {
        btVector3 start, end;
        ToTree(from[ray], to[ray], start, end);
        if (ray == 0) low = high = start;
        low.setMin(start);
        low.setMin(end);
        high.setMax(start);
        high.setMax(end);
    }
    // Bullet's stackless walk for a box: a ray's own box lies inside this one, so its walk meets
    // no leaf this one passes by.
    unsigned short queryLow[3], queryHigh[3];
    // The last argument picks the rounding: 0 rounds down for the low corner, 1 up for the high
    // one, so the quantized box never shrinks.
    tree->quantizeWithClamp(queryLow, low, 0);
    tree->quantizeWithClamp(queryHigh, high, 1);
    const btQuantizedBvhNode* nodes = &tree->getQuantizedNodeArray()[0];
    // An inner node's escape index is the node count of its subtree, so the root's covers the
    // whole tree. A leaf stores its triangle there instead, hence the separate case for a
    // single-leaf tree.
    const int end = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    for (int index = 0; index < end;) {
        const btQuantizedBvhNode& node = nodes[index];
        const bool meets = testQuantizedAabbAgainstQuantizedAabb(queryLow, queryHigh, node.m_quantizedAabbMin,
                                                                 node.m_quantizedAabbMax);
        if (node.isLeafNode() && meets) Keep(node);
        // A miss skips the whole subtree: from index 4 with an escape index of 7, the walk goes on
        // at 11. A hit or a leaf moves to the next node.
        index += meets || node.isLeafNode() ? 1 : node.getEscapeIndex();
    }
}

// Copies the leaf's box and corners so that Cast need not lock the mesh's arrays or decode its
// indices for each ray.
void MeshRayRow::Keep(const btQuantizedBvhNode& node) {
    Leaf& leaf = _leaves.emplace_back();
    for (int axis = 0; axis < 3; ++axis) {
        leaf.low[axis] = node.m_quantizedAabbMin[axis];
        leaf.high[axis] = node.m_quantizedAabbMax[axis];
    }
    leaf.part = node.getPartId();
    leaf.index = node.getTriangleIndex();
    // The triangle's corners read as the tree's walk reads them (btBvhTriangleMeshShape).
    const btStridingMeshInterface& triangles = *_mesh->getMeshInterface();
    const unsigned char* vertexBase;
    int vertexCount, stride, indexStride, faceCount;
    PHY_ScalarType vertexType, indexType;
    const unsigned char* indexBase;
    triangles.getLockedReadOnlyVertexIndexBase(&vertexBase, vertexCount, vertexType, stride, &indexBase,
                                               indexStride, faceCount, indexType, leaf.part);
    // The stride is in bytes: triangle 5 at a stride of 12 starts at byte 60. The pointer is cast
    // again below when indices are narrower than 32 bits.
    const auto* face = reinterpret_cast<const unsigned int*>(indexBase + leaf.index * indexStride);
    // This is the mesh interface's own scaling, part of tree space and separate from the _scale
    // that ToTree divides out.
    const btVector3& scaling = triangles.getScaling();
    for (int corner = 2; corner >= 0; --corner) {
        const int vertex = indexType == PHY_SHORT     ? reinterpret_cast<const unsigned short*>(face)[corner]
                           : indexType == PHY_INTEGER ? static_cast<int>(face[corner])
                                                      : reinterpret_cast<const unsigned char*>(face)[corner];
        if (vertexType == PHY_FLOAT) {
            const auto* xyz = reinterpret_cast<const float*>(vertexBase + vertex * stride);
            leaf.corners[corner] =
                btVector3(xyz[0] * scaling.getX(), xyz[1] * scaling.getY(), xyz[2] * scaling.getZ());
        } else {
            const auto* xyz = reinterpret_cast<const double*>(vertexBase + vertex * stride);
            leaf.corners[corner] =
                btVector3(btScalar(xyz[0]) * scaling.getX(), btScalar(xyz[1]) * scaling.getY(),
                          btScalar(xyz[2]) * scaling.getZ());
        }
    }
    triangles.unLockReadOnlyVertexBase(leaf.part);
}

void MeshRayRow::Cast(const btVector3& from, const btVector3& to,
                      btCollisionWorld::RayResultCallback& callback) const {
    btVector3 source, target;
    ToTree(from, to, source, target);
    // Bullet's walk of the tree against a ray (btQuantizedBvh::walkStacklessQuantizedTreeAgainstRay),
    // leaf by leaf.
    btVector3 direction = target - source;
    direction.safeNormalize();
    // The ray's length, taken while direction is still a unit vector; the loop below replaces it
    // with its inverse.
    const btScalar lambdaMax = direction.dot(target - source);
    for (int axis = 0; axis < 3; ++axis)
        direction[axis] =
            direction[axis] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[axis];
    // From (0, 0, 0) to (0, 0, -10) the length is 10, the inverse is (large, large, -1) and the
    // signs are 0, 0, 1. The signs choose which box corner the ray meets first on each axis.
    unsigned int sign[3] = {direction[0] < 0.0, direction[1] < 0.0, direction[2] < 0.0};
    btVector3 rayLow = source, rayHigh = source;
    rayLow.setMin(target);
    rayHigh.setMax(target);
    unsigned short queryLow[3], queryHigh[3];
    _tree->quantizeWithClamp(queryLow, rayLow, 0);
    _tree->quantizeWithClamp(queryHigh, rayHigh, 1);
    ReportHit report(source, target, callback, *_object);
    for (const Leaf& leaf : _leaves) {
        // The cheap integer test of the boxes goes first; the exact test of ray against box runs
        // only for leaves that pass it.
        if (!testQuantizedAabbAgainstQuantizedAabb(queryLow, queryHigh, leaf.low, leaf.high)) continue;
        btVector3 bounds[2] = {_tree->unQuantize(leaf.low), _tree->unQuantize(leaf.high)};
        btScalar param = 1.0;
        if (!btRayAabb2(source, direction, sign, bounds, param, 0.0f, lambdaMax)) continue;
        // processTriangle takes a non-const array, so it gets a copy and the gathered leaves stay
        // as they are for the next ray.
        btVector3 corners[3] = {leaf.corners[0], leaf.corners[1], leaf.corners[2]};
        report.processTriangle(corners, leaf.part, leaf.index);
    }
}

}  // namespace Engine

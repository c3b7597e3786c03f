/*
 * Builds Bullet's box shape from a size and a world scale; both setters go through ShapeChanged so
 * that the physics world learns of new dimensions.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <glm/common.hpp>

namespace Engine {

void BoxCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& worldScale, bool) const {
    // The absolute value lets a mirrored object keep a valid box: size (2, 1, 4) at scale (-1, 1,
    // 1) gives half extents (1, 0.5, 2).
    glm::vec3 half = glm::abs(_size * worldScale) * 0.5f;
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Thin boxes (a road deck) keep a margin that fits inside them.
    float smallest = std::min(half.x, std::min(half.y, half.z));
    if (box->getMargin() > smallest) box->setMargin(smallest);
    return box;
}

float BoxCollider::Volume(const glm::vec3& worldScale) const {
    glm::vec3 size = glm::abs(_size * worldScale);
    return size.x * size.y * size.z;
}

}  // namespace Engine

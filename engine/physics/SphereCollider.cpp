/*
 * Builds a sphere's Bullet shape and volume from one scaled radius, so collision and mass agree on
 * its size.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

namespace Engine {
namespace {

// Signs are dropped, so mirrored scales work: radius 0.5 with scale (1,-3,2) gives 1.5.
float ScaledRadius(float radius, const glm::vec3& worldScale) {
    glm::vec3 scale = glm::abs(worldScale);
    return std::abs(radius) * std::max(scale.x, std::max(scale.y, scale.z));
}

}  // namespace

void SphereCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& worldScale, bool) const {
    // The flag is ignored because a sphere is already convex. The centre is not part of the shape.
    return std::make_unique<btSphereShape>(ScaledRadius(_radius, worldScale));
}

float SphereCollider::Volume(const glm::vec3& worldScale) const {
    float radius = ScaledRadius(_radius, worldScale);
    return 4.0f / 3.0f * glm::pi<float>() * radius * radius * radius;
}

}  // namespace Engine

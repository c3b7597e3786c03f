#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

/// A sphere of `radius` around `center` (local space); the largest axis of the world scale scales it.
class SphereCollider : public Collider {
public:
    void SetCenter(const glm::vec3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& worldScale, bool convexOnly) const override;
    glm::vec3 Center() const override { return _center; }
    float Volume(const glm::vec3& worldScale) const override;

    static void Fields(FieldList<SphereCollider> f) {
        Collider::Fields(f);
        f("center", &SphereCollider::_center);
        f("radius", &SphereCollider::_radius);
    }

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
};

}  // namespace Engine

#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

/// A box of `size` around `center`, both in the object's local (scaled) space.
class BoxCollider : public Collider {
public:
    void SetCenter(const glm::vec3& center);
    glm::vec3 Size() const { return _size; }
    void SetSize(const glm::vec3& size);

    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& worldScale, bool convexOnly) const override;
    glm::vec3 Center() const override { return _center; }
    float Volume(const glm::vec3& worldScale) const override;

    static void Fields(FieldList<BoxCollider> f) {
        Collider::Fields(f);
        f("center", &BoxCollider::_center);
        f("size", &BoxCollider::_size);
    }

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

}  // namespace Engine

#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace Engine {
class Transform;
}

namespace Kestrane {

/// A plain pose record. Compared by identity, never by value: spawn points are keyed by the
/// very record they registered, so always hold it through a shared pointer.
class TransformCopy {
public:
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // w, x, y, z in GLM's constructor
    glm::vec3 localScale{0.0f};
    bool StartPosition = false;  // the pose is a player start point

    /// A new copy with the transform's world position and rotation; scale stays zero.
    static std::shared_ptr<TransformCopy> Create(const Engine::Transform& transform);
};

}  // namespace Kestrane

#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

enum class Space { World, Self };

/// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
/// Conventions: Y up, +Z forward, +X right (left-handed); metres and degrees; Euler angles
/// applied Z, then X, then Y. World values are derived from the parent chain; the world matrix and
/// rotation are kept until the transform or one above it changes (the same values, bit for bit).
/// A transform is part of its scene object and lives exactly as long as it does.
class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_gameObject; }

    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position) {
        _localPosition = position;
        Changed();
    }
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation) {
        _localRotation = rotation;
        Changed();
    }
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& scale) {
        _localScale = scale;
        Changed();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    /// The world scale as far as a scale can describe it (exact without skew).
    glm::vec3 LossyScale() const;

    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    glm::vec3 TransformDirection(const glm::vec3& localDirection) const {
        return Rotation() * localDirection;
    }
    glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const;

    void Translate(const glm::vec3& offset, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    Transform* Parent() const { return _parent; }
    /// Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    /// A null parent makes the object a root. Parenting under one's own descendant is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    size_t ChildCount() const { return _children.size(); }
    Transform& GetChild(size_t index) const { return *_children.at(index); }
    const std::vector<Transform*>& Children() const { return _children; }
    /// A descendant by a "/"-separated path of names, or null.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    size_t GetSiblingIndex() const;
    /// Rises whenever the world pose may have changed (this transform or one above it moved, or it
    /// changed its parent) since the world pose was last read: a reader that notes it with the pose
    /// knows the pose is still the same while it stays.
    uint64_t WorldChangeCount() const { return _worldChanges; }

private:
    friend class GameObject;
    void DetachFromParent();
    /// The kept world values of this transform and every one below it are out of date.
    void Changed() {
        if (_worldMatrixKept || _worldRotationKept) ForgetWorld();
    }
    void ForgetWorld();

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    // Kept world values: a kept one's parent has its own kept too, so a transform whose values are
    // all out of date has every one below it out of date as well.
    mutable glm::mat4 _worldMatrix{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool _worldMatrixKept = false;
    mutable bool _worldRotationKept = false;
    uint64_t _worldChanges = 0;
};

}  // namespace Engine

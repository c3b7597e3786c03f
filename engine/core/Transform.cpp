/*
 * Works out world poses from local ones up the parent chain and turns world-space changes back
 * into local values. Setters of world values end in the local setters, which mark the kept world
 * matrix and rotation of this transform and those below as out of date; the getters rebuild them
 * on demand. Re-parenting, path lookup and ancestry tests work on the plain parent and child
 * pointers.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/EulerAngles.h"
#include "engine/core/GameObject.h"

namespace Engine {

glm::vec3 Transform::LocalEulerAngles() const {
    return EulerFromQuaternion(_localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(QuaternionFromEuler(degrees));
}

// Goes down through Changed(), which stops at a child with nothing kept. That is enough because a
// child's kept value implies that its parent's is kept too, so nothing below such a child can be
// current.
void Transform::ForgetWorld() {
    _worldMatrixKept = false;
    _worldRotationKept = false;
    ++_worldChanges;
    for (Transform* child : _children) child->Changed();
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    if (_worldMatrixKept) return _worldMatrix;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    // Asking the parent through its own getter makes it keep its matrix as well, which is the rule
    // ForgetWorld relies on.
    _worldMatrix = _parent ? _parent->LocalToWorldMatrix() * local : local;
    _worldMatrixKept = true;
    return _worldMatrix;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    // Inverted anew on each call. It needs a non-zero scale on every axis here and above, as a
    // matrix flattened along an axis has no inverse.
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    if (_worldRotationKept) return _worldRotation;
    _worldRotation = _parent ? _parent->Rotation() * _localRotation : _localRotation;
    _worldRotationKept = true;
    return _worldRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    // Solves parent * local = world for the local rotation; normalizing keeps rounding errors from
    // building up over repeated calls.
    SetLocalRotation(_parent ? glm::normalize(glm::inverse(_parent->Rotation()) * rotation) : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::EulerAngles() const {
    return EulerFromQuaternion(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(QuaternionFromEuler(degrees));
}

glm::vec3 Transform::LossyScale() const {
    // Multiplies axis by axis without regard to rotation: under a parent scaled (2, 1, 1), a child
    // of scale 1 gives (2, 1, 1) whichever way it is turned.
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& worldDirection) const {
    // Uses the rotation alone, so position and scale play no part and the length is kept.
    return glm::inverse(Rotation()) * worldDirection;
}

void Transform::Translate(const glm::vec3& offset, Space relativeTo) {
    // A Self offset is turned but not scaled, so its length counts in world units.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    glm::quat delta = QuaternionFromEuler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the World case below
        // multiplies on the left to turn about the world's.
        SetLocalRotation(glm::normalize(_localRotation * delta));
    } else {
        SetRotation(glm::normalize(delta * Rotation()));
    }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat delta = AngleAxis(degrees, axis);
    // Swings the offset from the point: turning 180 degrees about Y around (1, 0, 0) takes (3, 0,
    // 0) to (-1, 0, 0).
    SetPosition(point + delta * (Position() - point));
    SetRotation(glm::normalize(delta * Rotation()));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 direction = worldTarget - Position();
    // With the target practically at this position there is no direction to face, so the rotation
    // stays.
    if (glm::length(direction) > 1e-6f) SetRotation(LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Refusing a descendant keeps the hierarchy free of loops, which would make Root() and the
    // walks up the chain run forever.
    if (parent && (parent == this || parent->IsChildOf(*this))) return;
    // The world pose must be read before detaching, since it depends on the old parent chain.
    glm::vec3 position = Position();
    glm::quat rotation = Rotation();
    glm::vec3 scale = LossyScale();
    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    ForgetWorld();
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes 3
        // locally. An axis on which the parent's scale is 0 takes the world value instead of
        // dividing by zero.
        SetLocalScale(glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                parentScale.z != 0 ? scale.z / parentScale.z : scale.z));
    }
    _gameObject->OnParentChanged();
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    // The remaining siblings keep their order, and those after this one move down an index.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
    ForgetWorld();
}

Transform& Transform::Root() {
    Transform* node = this;
    while (node->_parent) node = node->_parent;
    return *node;
}

// Takes the first child of a matching name at each level and never goes back to try a later one of
// the same name. For "a/b" it finds "a", then looks for "b" among its children; an empty path
// gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : node->_children) {
            if (child->gameObject().Name() == name) {
                next = child;
                break;
            }
        }
        node = next;
    }
    return const_cast<Transform*>(node);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node; node = node->_parent) {
        if (node == &ancestor) return true;
    }
    return false;
}

size_t Transform::GetSiblingIndex() const {
    // A root also gives 0, the same as a first child.
    if (!_parent) return 0;
    auto& siblings = _parent->_children;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

}  // namespace Engine

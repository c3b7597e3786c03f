/*
 * Copies poses between transforms and records, in world or local space. A record does not note its
 * space, so what SaveWorld stored must go back through LoadWorld, and SaveLocal's through
 * LoadLocal.
 */
#include "game/TransformSerializationExtension.h"

#include "engine/core/Transform.h"

namespace Kestrane::Extensions {

std::shared_ptr<TransformCopy> TransformSerializationExtension::SaveWorld(
    const Engine::Transform& transform) {
    auto copy = std::make_shared<TransformCopy>();
    copy->position = transform.Position();
    copy->rotation = transform.Rotation();
    // The scale is local even here, so under a parent of another scale the restored object differs
    // in world size.
    copy->localScale = transform.LocalScale();
    return copy;
}

std::shared_ptr<TransformCopy> TransformSerializationExtension::SaveLocal(
    const Engine::Transform& transform) {
    auto copy = std::make_shared<TransformCopy>();
    copy->position = transform.LocalPosition();
    copy->rotation = transform.LocalRotation();
    copy->localScale = transform.LocalScale();
    return copy;
}

void TransformSerializationExtension::LoadWorld(Engine::Transform& transform, const TransformCopy& copy) {
    transform.SetPosition(copy.position);
    transform.SetRotation(copy.rotation);
    // A record from TransformCopy::Create has zero scale and would shrink the object to nothing.
    transform.SetLocalScale(copy.localScale);
}

void TransformSerializationExtension::LoadLocal(Engine::Transform& transform, const TransformCopy& copy) {
    transform.SetLocalPosition(copy.position);
    transform.SetLocalRotation(copy.rotation);
    transform.SetLocalScale(copy.localScale);
}

}  // namespace Kestrane::Extensions

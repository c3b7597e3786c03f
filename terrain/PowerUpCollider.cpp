/*
 * Supplies the pose this pickup reports and picks the object that leaves the scene with it.
 */
#include "terrain/PowerUpCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

Kestrane::TransformCopy PowerUpCollider::Snapshot() const {
    // The world pose and the local scale, as TransformSerializationExtension::SaveWorld keeps them.
    Kestrane::TransformCopy pose;
    pose.position = transform().Position();
    pose.rotation = transform().Rotation();
    pose.localScale = transform().LocalScale();
    return pose;
}

Engine::GameObject& PowerUpCollider::RemovedObject() const {
    Engine::Transform* holder = transform().Parent();
    // Without a parent there is no holder, so the pickup's own object goes.
    return holder ? holder->gameObject() : gameObject();
}

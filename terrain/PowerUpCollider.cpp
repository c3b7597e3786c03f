#include "terrain/PowerUpCollider.h"

#include "engine/core/GameObject.h"
#include "game/TransformSerializationExtension.h"

std::shared_ptr<Kestrane::TransformCopy> PowerUpCollider::Snapshot() const {
    return Kestrane::Extensions::TransformSerializationExtension::SaveWorld(transform());
}

Engine::GameObject& PowerUpCollider::RemovedObject() const {
    Engine::Transform* holder = transform().Parent();
    return holder ? holder->gameObject() : gameObject();
}

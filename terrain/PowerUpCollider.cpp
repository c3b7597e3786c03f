#include "terrain/PowerUpCollider.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/TransformSerializationExtension.h"

Engine::Renderer* PowerUpCollider::FindRenderer() const {
    return gameObject().GetComponent<Engine::Renderer>();
}

std::shared_ptr<Kestrane::TransformCopy> PowerUpCollider::Snapshot() const {
    return Kestrane::Extensions::TransformSerializationExtension::SaveWorld(transform());
}

Engine::GameObject& PowerUpCollider::RemovedObject() const {
    Engine::Transform* holder = transform().Parent();
    return holder ? holder->gameObject() : gameObject();
}

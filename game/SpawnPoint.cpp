#include "game/SpawnPoint.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/GameManager.h"

namespace Kestrane {

void SpawnPoint::Start() {
    if (UseBox) {
        halfExtent = ExtentSize * ExtentScale;
    } else if (Engine::Transform* parent = transform().Parent()) {
        if (auto* renderer = parent->gameObject().GetComponent<Engine::Renderer>()) {
            glm::vec3 size = renderer->WorldBounds().Size();
            halfExtent = glm::vec3(size.x * ExtentScale, size.y, size.z * ExtentScale);
        }
    }
    // Obstructed points (a collider inside the box) stay unregistered, the player start excepted;
    // that test joins here together with the physics queries.
    _position = TransformCopy::Create(transform());
    _position->StartPosition = PlayerStart;
    if (GameManager* manager = GameManager::Instance()) {
        manager->Messenger().Publish(std::make_shared<Messages::SpawnPointMessage>(shared_from_this(), _position));
    }
}

}  // namespace Kestrane

#include "terrain/PowerUpColliderV2.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Kestrane::Terrain {

Engine::Renderer* PowerUpColliderV2::FindRenderer() const {
    return gameObject().GetComponentInChildren<Engine::Renderer>();
}

std::shared_ptr<TransformCopy> PowerUpColliderV2::Snapshot() const {
    return TransformCopy::Create(transform());
}

}  // namespace Kestrane::Terrain

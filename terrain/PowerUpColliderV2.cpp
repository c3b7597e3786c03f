#include "terrain/PowerUpColliderV2.h"

#include "engine/core/GameObject.h"

namespace Kestrane::Terrain {

std::shared_ptr<TransformCopy> PowerUpColliderV2::Snapshot() const {
    return TransformCopy::Create(transform());
}

}  // namespace Kestrane::Terrain

#include "terrain/PowerUpColliderV2.h"

#include "engine/core/GameObject.h"

namespace Kestrane::Terrain {

TransformCopy PowerUpColliderV2::Snapshot() const {
    // The world pose, scale left zero (as TransformCopy::Create makes it).
    TransformCopy pose;
    pose.position = transform().Position();
    pose.rotation = transform().Rotation();
    return pose;
}

}  // namespace Kestrane::Terrain

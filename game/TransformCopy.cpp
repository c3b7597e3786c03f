/*
 * Snapshots a pose in world space; StartPosition keeps its default, so the caller sets it for a
 * player start.
 */
#include "game/TransformCopy.h"

#include "engine/core/Transform.h"

namespace Kestrane {

std::shared_ptr<TransformCopy> TransformCopy::Create(const Engine::Transform& transform) {
    auto copy = std::make_shared<TransformCopy>();
    copy->position = transform.Position();
    copy->rotation = transform.Rotation();
    return copy;
}

}  // namespace Kestrane

#pragma once

#include <memory>

#include "game/TransformCopy.h"

namespace Engine {
class Transform;
}

namespace Kestrane::Extensions {

/// Saves a transform's pose into a TransformCopy and puts it back.
class TransformSerializationExtension {
public:
    /// World position, world rotation and local scale.
    static std::shared_ptr<TransformCopy> SaveWorld(const Engine::Transform& transform);
    /// Local position, local rotation and local scale.
    static std::shared_ptr<TransformCopy> SaveLocal(const Engine::Transform& transform);
    static void LoadWorld(Engine::Transform& transform, const TransformCopy& copy);
    static void LoadLocal(Engine::Transform& transform, const TransformCopy& copy);
};

}  // namespace Kestrane::Extensions

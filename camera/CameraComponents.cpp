#include "camera/CameraComponents.h"

#include "camera/CameraFollow.h"
#include "camera/IsometricCameraFollow.h"
#include "engine/core/ComponentRegistry.h"

namespace Kestrane {

void RegisterCameraComponents(Engine::ComponentRegistry& registry) {
    registry.Register<IsometricCameraFollow>("IsometricCameraFollow");
    registry.Register<Utils::CameraFollow>("CameraFollow");
}

}  // namespace Kestrane

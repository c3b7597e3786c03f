/*
 * Registers the camera component types with the registry under string names: the two follow
 * cameras, the death overlay and the screen effects.
 */
#include "camera/CameraComponents.h"

#include "camera/CRT.h"
#include "camera/CameraDeathLayer.h"
#include "camera/CameraFollow.h"
#include "camera/Grayscale.h"
#include "camera/GrayscaleRenderer.h"
#include "camera/IsometricCameraFollow.h"
#include "engine/core/ComponentRegistry.h"

namespace Kestrane {

void RegisterCameraComponents(Engine::ComponentRegistry& registry) {
    registry.Register<IsometricCameraFollow>("IsometricCameraFollow");
    // The registered name leaves out the Utils namespace that the type sits in.
    registry.Register<Utils::CameraFollow>("CameraFollow");
    registry.Register<CameraDeathLayer>("CameraDeathLayer");
    registry.Register<CRT>("CRT");
    registry.Register<Grayscale>("Grayscale");
    registry.Register<GrayscaleRenderer>("GrayscaleRenderer");
}

}  // namespace Kestrane

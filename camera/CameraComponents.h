#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Kestrane {

/// The follow cameras: "IsometricCameraFollow" and "CameraFollow".
void RegisterCameraComponents(Engine::ComponentRegistry& registry);

}  // namespace Kestrane

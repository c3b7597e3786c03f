#pragma once

namespace Engine {

class ComponentRegistry;

/// Makes the render components known to the scene data: "Camera", "Renderer" (a bare one draws
/// nothing; data uses it to give a placeholder object bounds that visibility checks can test),
/// "MeshFilter", "MeshRenderer", "Light", "RenderSettings", "ParticleSystem" and "ScreenEffects".
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace Engine

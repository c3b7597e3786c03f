#pragma once

namespace Engine {

class ComponentRegistry;

/// Makes "Camera" and "Renderer" known to the scene data. A bare "Renderer" draws nothing; data
/// uses it to give a placeholder object bounds that visibility checks can test.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace Engine

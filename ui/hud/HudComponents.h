#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Kestrane::UI {

/// Makes the in-game HUD's components known to the scene data.
void RegisterHudComponents(Engine::ComponentRegistry& registry);

}  // namespace Kestrane::UI

#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Kestrane::UI {

/// Makes the HUD's screen effects (the colour tint, the game-over particles) known to the scene data.
void RegisterHudEffectComponents(Engine::ComponentRegistry& registry);

}  // namespace Kestrane::UI

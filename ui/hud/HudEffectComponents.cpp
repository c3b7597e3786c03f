/*
 * Ties the strings "ColorShader" and "GameoverParticles" to their types, so that a component can
 * be looked up by name.
 */
#include "ui/hud/HudEffectComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/hud/ColorShader.h"
#include "ui/hud/GameoverParticles.h"

namespace Kestrane::UI {

void RegisterHudEffectComponents(Engine::ComponentRegistry& registry) {
    registry.Register<ColorShader>("ColorShader");
    registry.Register<GameoverParticles>("GameoverParticles");
}

}  // namespace Kestrane::UI

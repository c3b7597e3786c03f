/*
 * Registers the tint pass and the end screen's particle starter, each under a name equal to its
 * class name.
 */
#include "ui/hud/HudComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/hud/ColorShader.h"
#include "ui/hud/GameoverParticles.h"

namespace Kestrane::UI {

void RegisterHudComponents(Engine::ComponentRegistry& registry) {
    registry.Register<ColorShader>("ColorShader");
    registry.Register<GameoverParticles>("GameoverParticles");
}

}  // namespace Kestrane::UI

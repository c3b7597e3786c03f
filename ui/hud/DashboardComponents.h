#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Kestrane::UI {

/// Names the dashboard's components (speed, revolutions, lamps, distance, its hiding) and the HUD's
/// visibility and delayed-exit components for the scene data.
void RegisterDashboardComponents(Engine::ComponentRegistry& registry);

}  // namespace Kestrane::UI

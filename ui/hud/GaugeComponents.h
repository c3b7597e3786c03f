#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Kestrane::UI {

/// The battery and boost gauges of the HUD and the switch that shows their panel during the run.
void RegisterGaugeComponents(Engine::ComponentRegistry& registry);

}  // namespace Kestrane::UI

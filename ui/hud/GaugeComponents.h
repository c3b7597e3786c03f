#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Kestrane::UI {

/// The battery and boost gauges of the HUD.
void RegisterGaugeComponents(Engine::ComponentRegistry& registry);

}  // namespace Kestrane::UI

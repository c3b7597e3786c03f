/*
 * Enters the battery and boost gauges in the registry under fixed names.
 */
#include "ui/hud/GaugeComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/hud/BatteryPanel.h"
#include "ui/hud/BatterySlider.h"
#include "ui/hud/BoostSlider.h"

namespace Kestrane::UI {

void RegisterGaugeComponents(Engine::ComponentRegistry& registry) {
    registry.Register<BatterySlider>("BatterySlider");
    registry.Register<BatteryPanel>("BatteryPanel");
    // BoostSlider is declared in the global namespace, hence the leading ::.
    registry.Register<::BoostSlider>("BoostSlider");
}

}  // namespace Kestrane::UI

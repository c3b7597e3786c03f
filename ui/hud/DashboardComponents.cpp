/*
 * Enters the dashboard's and the HUD visibility components in the registry, each type under the
 * string the scene data uses for it. A changed string would no longer match scenes that hold the
 * old one.
 */
#include "ui/hud/DashboardComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/hud/AnimatorDelay.h"
#include "ui/hud/DashboardLights.h"
#include "ui/hud/DashboardViewer.h"
#include "ui/hud/DistanceViewer.h"
#include "ui/hud/GameUIVisible.h"
#include "ui/hud/GameUIVisible2.h"
#include "ui/hud/Speedometer.h"
#include "ui/hud/Tachometer.h"

namespace Kestrane::UI {

void RegisterDashboardComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Speedometer>("Speedometer");
    registry.Register<Tachometer>("Tachometer");
    registry.Register<DashboardLights>("DashboardLights");
    registry.Register<DashboardViewer>("DashboardViewer");
    registry.Register<DistanceViewer>("DistanceViewer");
    // The leading :: is needed because GameUIVisible and AnimatorDelay live in the global
    // namespace.
    registry.Register<::GameUIVisible>("GameUIVisible");
    registry.Register<GameUIVisible2>("GameUIVisible2");
    registry.Register<::AnimatorDelay>("AnimatorDelay");
}

}  // namespace Kestrane::UI

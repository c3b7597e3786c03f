#include "vehicle/VehicleComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "vehicle/ButtonEventTrigger.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::Vehicle {

void RegisterVehicleComponents(Engine::ComponentRegistry& registry) {
    registry.Register<VehicleController>("VehicleController");
    registry.Register<VehicleBody>("VehicleBody");
    registry.Register<ButtonEventTrigger>("ButtonEventTrigger");
}

}  // namespace Kestrane::Vehicle

#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Kestrane::Vehicle {

/// Makes the vehicle's components known to the scene data.
void RegisterVehicleComponents(Engine::ComponentRegistry& registry);

}  // namespace Kestrane::Vehicle

#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/GameManager.h"
#include "game/SpawnPoint.h"
#include "terrain/RouteBase.h"
#include "vehicle/VehicleComponents.h"

namespace Kestrane {

void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    registry.Register<GameManager>("GameManager", GameManager::ExecutionOrder);
    registry.Register<SpawnPoint>("SpawnPoint");
    registry.Register<Terrain::RouteBase>("RouteBase");
    Vehicle::RegisterVehicleComponents(registry);
}

}  // namespace Kestrane

/*
 * Ties the names used in scene data to component types: three are registered here directly, the
 * vehicle, audio and camera ones through their own functions, and GameManager also gets an
 * explicit execution order.
 */
#include "game/GameComponents.h"

#include "audio/AudioComponents.h"
#include "camera/CameraComponents.h"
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
    RegisterAudioComponents(registry);
    RegisterCameraComponents(registry);
}

}  // namespace Kestrane

/*
 * Binds each vehicle component class to the text name under which the registry knows it. It keeps
 * no state of its own; everything goes into the registry passed in.
 */
#include "vehicle/VehicleComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "vehicle/AntiRollBar.h"
#include "vehicle/Booster.h"
#include "vehicle/ButtonEventTrigger.h"
#include "vehicle/CarPuffDelay.h"
#include "vehicle/Compass.h"
#include "vehicle/Drifter.h"
#include "vehicle/FrontCollider.h"
#include "vehicle/HeightKill.h"
#include "vehicle/SpeedParticle.h"
#include "vehicle/Suspension.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehiclePart.h"
#include "vehicle/VehiclePartCollision.h"
#include "vehicle/WheelParticle.h"
#include "vehicle/WheelSkid.h"
#include "vehicle/trails/Skidmarks.h"
#include "vehicle/trails/TrailEmitter.h"

namespace Kestrane::Vehicle {

// Scene data finds a component by the string, so the string has to match the data even if the
// class is renamed. A new vehicle component needs its header above and a line here to be known by
// name.
void RegisterVehicleComponents(Engine::ComponentRegistry& registry) {
    registry.Register<VehicleController>("VehicleController");
    registry.Register<VehicleBody>("VehicleBody");
    registry.Register<ButtonEventTrigger>("ButtonEventTrigger");
    registry.Register<AntiRollBar>("AntiRollBar");
    registry.Register<FrontCollider>("FrontCollider");
    registry.Register<HeightKill>("HeightKill");
    registry.Register<VehiclePart>("VehiclePart");
    registry.Register<VehiclePartCollision>("VehiclePartCollision");
    registry.Register<Suspension>("Suspension");
    registry.Register<WheelParticle>("WheelParticle");
    registry.Register<SpeedParticle>("SpeedParticle");
    registry.Register<Compass>("Compass");
    registry.Register<CarPuffDelay>("CarPuffDelay");
    registry.Register<Skidmarks>("Skidmarks");
    // The class sits in the nested Trails namespace, but its registered name leaves the namespace
    // out, like the other names here.
    registry.Register<Trails::TrailEmitter>("TrailEmitter");
    registry.Register<WheelSkid>("WheelSkid");
    registry.Register<Drifter>("Drifter");
    registry.Register<Booster>("Booster");
}

}  // namespace Kestrane::Vehicle

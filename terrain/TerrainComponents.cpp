/*
 * Binds each terrain component type to a text name in the engine's registry. Every name is the
 * class name without its namespace, so two classes that differ only by namespace would ask for the
 * same one. The strings do not follow the code: renaming a class leaves its text name as it was
 * until the string is edited too.
 */
#include "terrain/TerrainComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "terrain/EndlessRandomRoute.h"
#include "terrain/EndlessTrackLevel.h"
#include "terrain/LoopTheLoopModel.h"
#include "terrain/LoopTheLoopParticleShooter.h"
#include "terrain/LoopTheLoopTrigger.h"
#include "terrain/PowerUpBob.h"
#include "terrain/PowerUpCollider.h"
#include "terrain/PowerUpColliderV2.h"
#include "terrain/RampBridgeRotator.h"
#include "terrain/RampCollider.h"
#include "terrain/RampParticleTrigger.h"
#include "terrain/RampUnderCollider.h"
#include "terrain/StuntRampColorAnimator.h"
#include "terrain/TerrainProp.h"
#include "terrain/TerrainPropAnimate.h"
#include "terrain/TerrainPropSpeedKill.h"
#include "terrain/TrackPart.h"
#include "terrain/TrackRoute.h"
#include "terrain/TrackRouteManager.h"
#include "terrain/TrackWaypoint.h"
#include "terrain/TreeDestroy.h"
#include "terrain/Tunnel.h"
#include "terrain/Water.h"
#include "terrain/WaterSplash.h"
#include "terrain/WrongWayBlock.h"
#include "terrain/WrongWayPortTrigger.h"

namespace Kestrane::Terrain {

void RegisterTerrainComponents(Engine::ComponentRegistry& registry) {
    registry.Register<EndlessRandomRoute>("EndlessRandomRoute");
    registry.Register<EndlessTrackLevel>("EndlessTrackLevel");
    registry.Register<TrackPart>("TrackPart");
    registry.Register<TrackWaypoint>("TrackWaypoint");
    registry.Register<TrackRoute>("TrackRoute");
    registry.Register<TrackRouteManager>("TrackRouteManager");
    registry.Register<WrongWayBlock>("WrongWayBlock");
    registry.Register<WrongWayPortTrigger>("WrongWayPortTrigger");
    registry.Register<PowerUpCollider>("PowerUpCollider");
    registry.Register<PowerUpColliderV2>("PowerUpColliderV2");
    registry.Register<PowerUpBob>("PowerUpBob");
    registry.Register<TerrainProp>("TerrainProp");
    // This one looks up a TerrainProp on its own object to break it, so it has an effect only on
    // objects that carry both.
    registry.Register<TerrainPropSpeedKill>("TerrainPropSpeedKill");
    // The type lives in Kestrane::UI, hence the qualifier, which the text name leaves out. The
    // functions its clip events call are registered apart from this, in
    // TerrainPropAnimate::RegisterOperations.
    registry.Register<UI::TerrainPropAnimate>("TerrainPropAnimate");
    registry.Register<TreeDestroy>("TreeDestroy");
    registry.Register<Water>("Water");
    registry.Register<WaterSplash>("WaterSplash");
    // RampCollider is declared outside any namespace, unlike RampUnderCollider, and is found here
    // by ordinary outward name lookup.
    registry.Register<RampCollider>("RampCollider");
    registry.Register<RampUnderCollider>("RampUnderCollider");
    registry.Register<RampParticleTrigger>("RampParticleTrigger");
    registry.Register<RampBridgeRotator>("RampBridgeRotator");
    registry.Register<StuntRampColorAnimator>("StuntRampColorAnimator");
    registry.Register<LoopTheLoopTrigger>("LoopTheLoopTrigger");
    registry.Register<LoopTheLoopModel>("LoopTheLoopModel");
    registry.Register<LoopTheLoopParticleShooter>("LoopTheLoopParticleShooter");
    registry.Register<UI::Tunnel>("Tunnel");
}

}  // namespace Kestrane::Terrain

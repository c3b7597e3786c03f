#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Kestrane::Terrain {

/// Makes the track's components known to the scene data: routes, pieces, waypoints, wrong-way
/// guards and pickups.
void RegisterTerrainComponents(Engine::ComponentRegistry& registry);

}  // namespace Kestrane::Terrain

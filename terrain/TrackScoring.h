#pragma once

#include "game/Common.h"

namespace Engine {
class GameObject;
}

namespace Kestrane::Terrain {

/// Adds points of the track's own kinds (waypoints, pass-throughs, power-ups) to the run.
/// The one place where the track hands points to the game manager.
void AwardPoints(int points, Common::Score::ScoreType scoreType);

/// The vehicle as waypoints and markers recognise it: tagged "Player" and not a body part that
/// has come off the vehicle (a part without a parent).
bool IsVehicle(const Engine::GameObject& other);

/// A broken-off vehicle part, as pickups and wrong-way ports see it: the first body part on the
/// object or below it was broken on request, or has come off the vehicle.
bool IsLooseVehiclePart(const Engine::GameObject& other);

}  // namespace Kestrane::Terrain

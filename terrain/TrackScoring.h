#pragma once

#include "game/Common.h"

namespace Engine {
class GameObject;
}

namespace Kestrane::Terrain {

/// Adds points of the track's own kinds (waypoints, pass-throughs, power-ups) to the run.
/// The one place where the track hands points to the game manager.
void AwardPoints(int points, Common::Score::ScoreType scoreType);

/// The vehicle as the track's trigger volumes recognise it: tagged "Player" and not a part that
/// has broken off (a body part without a parent).
bool IsVehicle(const Engine::GameObject& other);

/// A broken-off vehicle part: the object (or one below it) is a body part that is no longer
/// attached. Pickups and wrong-way ports ignore such parts.
bool IsLooseVehiclePart(const Engine::GameObject& other);

}  // namespace Kestrane::Terrain

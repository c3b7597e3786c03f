#include "terrain/TrackScoring.h"

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "vehicle/VehiclePartCollision.h"

namespace Kestrane::Terrain {
namespace {

/// A body part hangs under the vehicle's body until it breaks off.
bool HasComeOff(const Vehicle::VehiclePartCollision& part) {
    return part.transform().Parent() == nullptr;
}

}  // namespace

void AwardPoints(int points, Common::Score::ScoreType scoreType) {
    if (GameManager* manager = GameManager::Instance()) manager->AddScore(points, scoreType);
}

bool IsVehicle(const Engine::GameObject& other) {
    if (!other.CompareTag(Common::TAG_PLAYER)) return false;
    const auto* part = other.GetComponent<Vehicle::VehiclePartCollision>();
    return !part || !HasComeOff(*part);
}

bool IsLooseVehiclePart(const Engine::GameObject& other) {
    // A part torn off by an impact is still "alive" (only a request clears that), yet it is no
    // longer the vehicle: it counts as loose too.
    const auto* part = other.GetComponentInChildren<Vehicle::VehiclePartCollision>();
    return part && (!part->IsAlive || HasComeOff(*part));
}

}  // namespace Kestrane::Terrain

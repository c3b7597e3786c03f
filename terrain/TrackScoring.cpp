#include "terrain/TrackScoring.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/GameManager.h"

namespace Kestrane::Terrain {
namespace {

/// Body parts are recognised by their component's data name, so the track needs nothing of the
/// vehicle's code.
constexpr std::string_view BodyPartComponent = "VehiclePartCollision";

bool IsBodyPart(const Engine::GameObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->IsDestroyed() && component->Type().name == BodyPartComponent) return true;
    }
    return false;
}

}  // namespace

void AwardPoints(int points, Common::Score::ScoreType scoreType) {
    if (GameManager* manager = GameManager::Instance()) manager->AddScore(points, scoreType);
}

bool IsVehicle(const Engine::GameObject& other) {
    return other.CompareTag(Common::TAG_PLAYER) && !IsLooseVehiclePart(other);
}

bool IsLooseVehiclePart(const Engine::GameObject& other) {
    return IsBodyPart(other) && !other.transform().Parent();
}

}  // namespace Kestrane::Terrain

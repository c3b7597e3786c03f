/*
 * Looks up the live vehicle through the game manager and caches it with its controller for derived
 * components.
 */
#include "game/MonoBase.h"

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "vehicle/VehicleController.h"

namespace Kestrane {

bool MonoBase::FindPlayer() {
    GameManager* manager = GameManager::Instance();
    Engine::GameObject* live = manager ? manager->Player() : nullptr;
    if (!live) return false;
    auto* controller = live->GetComponent<Vehicle::VehicleController>();
    if (controller) {
        player = Engine::Ref<Engine::GameObject>(live);
        vehicleController = Engine::Ref<Vehicle::VehicleController>(controller);
        return true;
    }
    // A live object without a controller clears both, so no reference to an earlier vehicle is
    // left behind.
    player.Reset();
    vehicleController.Reset();
    return false;
}

}  // namespace Kestrane

#include "app/SteeringLog.h"

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::App {

void SteeringLog::Refresh() {
    GameManager* manager = GameManager::Instance();
    Engine::GameObject* vehicle = manager ? manager->Player() : nullptr;
    auto* controller = vehicle ? vehicle->GetComponent<Vehicle::VehicleController>() : nullptr;
    if (!controller || manager->GameState() != GameManager::GameStates::Running) return;
    if (!_ready) {
        std::fprintf(_out, "steering: ready\n");
        _ready = true;
    }
    if (controller->LeftPressed != _left)
        std::fprintf(_out, controller->LeftPressed ? "steering: Left\n" : "steering: LeftRelease\n");
    if (controller->RightPressed != _right)
        std::fprintf(_out, controller->RightPressed ? "steering: Right\n" : "steering: RightRelease\n");
    _left = controller->LeftPressed;
    _right = controller->RightPressed;
    std::fflush(_out);
}

}  // namespace Kestrane::App

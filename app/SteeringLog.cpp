/*
 * Compares the game manager, its state, its vehicle and the controller's two button flags with
 * what was last seen, and prints a line for each difference. Refresh runs LogState first, so the
 * world, state and vehicle lines of a frame come before its steering lines. The remembered manager
 * and vehicle pointers are only compared, not followed.
 */
#include "app/SteeringLog.h"

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::App {

void SteeringLog::LogState() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    std::string_view state = GameManager::StateName(manager->GameState());
    if (manager != _manager) {
        const std::string world = manager->CurrentGameWorld ? manager->CurrentGameWorld->Name() : "";
        std::fprintf(_out, "world: %s\n", world.c_str());
    }
    if (manager != _manager || state != _state)
        std::fprintf(_out, "state: %.*s\n", static_cast<int>(state.size()), state.data());
    _manager = manager;
    // The view is kept across frames, so the text behind StateName must outlive this call.
    _state = state;
    if (Engine::GameObject* vehicle = manager->Player(); vehicle && vehicle != _vehicle) {
        std::fprintf(_out, "vehicle: %s\n", vehicle->Name().c_str());
        _vehicle = vehicle;
    }
    std::fflush(_out);
}

void SteeringLog::Refresh() {
    LogState();
    GameManager* manager = GameManager::Instance();
    Engine::GameObject* vehicle = manager ? manager->Player() : nullptr;
    auto* controller = vehicle ? vehicle->GetComponent<Vehicle::VehicleController>() : nullptr;
    if (!controller || manager->GameState() != GameManager::GameStates::Running) return;
    if (!_ready) {
        std::fprintf(_out, "steering: ready\n");
        _ready = true;
    }
    // Outside Running the return above leaves the remembered flags alone, so a button let go
    // meanwhile prints its release on the next running frame.
    if (controller->LeftPressed != _left)
        std::fprintf(_out, controller->LeftPressed ? "steering: Left\n" : "steering: LeftRelease\n");
    if (controller->RightPressed != _right)
        std::fprintf(_out, controller->RightPressed ? "steering: Right\n" : "steering: RightRelease\n");
    _left = controller->LeftPressed;
    _right = controller->RightPressed;
    std::fflush(_out);
}

}  // namespace Kestrane::App

/*
 * Copies the vehicle's speed into the label each frame, unless the game is paused.
 */
#include "ui/hud/Speedometer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::UI {

void Speedometer::Start() {
    speedText = Engine::Ref<Engine::UI::Text>(gameObject().GetComponent<Engine::UI::Text>());
}

void Speedometer::Update() {
    GameManager* manager = GameManager::Instance();
    if (manager && manager->GameState() == GameManager::GameStates::Pause) return;
    Engine::UI::Text* label = speedText.Get();
    Vehicle::VehicleController* controller = vehicleController.Get();
    // Without a vehicle the label keeps its last text rather than falling to 0.
    if (!label || !controller) return;
    // The cast cuts the fraction off and does not round: 87.9 shows as 87.
    label->text = std::to_string(static_cast<int>(controller->Speed()));
}

}  // namespace Kestrane::UI

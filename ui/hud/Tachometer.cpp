/*
 * Each frame takes the revolutions from a living vehicle, or lets the last ones run down once it
 * is dead or gone, and turns them into a needle angle.
 */
#include "ui/hud/Tachometer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::UI {

void Tachometer::Start() {
    if (Engine::GameObject* needle = TachoDial.Get()) startAngle = needle->transform().LocalEulerAngles().z;
}

void Tachometer::DecRPM() {
    // Integer division sets the step: at 6000 it is 500, so a full needle rests after 12 frames;
    // at 7000 it is 583, which leaves 4 for a thirteenth.
    if (maxRPM > 0) rpm = std::max(rpm - maxRPM / 12, 0);
}

void Tachometer::Update() {
    GameManager* manager = GameManager::Instance();
    if (manager && manager->GameState() == GameManager::GameStates::Pause) return;
    Vehicle::VehicleController* controller = vehicleController.Get();
    bool jitter = false;
    if (!controller || controller->IsDead()) {
        if (maxRPM <= 0) return;
        DecRPM();
    } else {
        maxRPM = controller->MaxRPM;
        rpm = controller->CurrentRPM();
        if (maxRPM <= 0) return;
        // Must be decided before NeedleAngle, which cuts rpm down to maxRPM and so wipes out the
        // excess.
        jitter = rpm > maxRPM;
    }
    const float angle = NeedleAngle(jitter);
    if (Engine::GameObject* needle = TachoDial.Get())
        needle->transform().SetLocalEulerAngles({0, 0, startAngle - angle});
}

float Tachometer::NeedleAngle(bool jitter) {
    rpm = std::min(rpm, maxRPM);
    const float angle = maxAngle * static_cast<float>(rpm) / static_cast<float>(maxRPM);
    return jitter ? angle + _jitter.Range(0.0f, 5.0f) : angle;
}

}  // namespace Kestrane::UI

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Common.h"

namespace Kestrane::Vehicle {

/// Drives the player's vehicle. For now it holds the steering state that survives a vehicle
/// replacement and the stabilizer the spawn logic measures; the drive model builds on it.
class VehicleController : public Engine::Component {
public:
    /// Object with a renderer whose height the spawn logic measures; removed when the car starts.
    Engine::Ref<Engine::GameObject> Stabilizer;
    /// Current steering button state: None, Left or Right.
    Common::ButtonType TurnWheelState = Common::ButtonType::None;
    bool RightPressed = false;
    bool LeftPressed = false;

    static void Fields(Engine::FieldList<VehicleController> f) { f("Stabilizer", &VehicleController::Stabilizer); }

    /// Handbrake engaged: the car waits for the start.
    bool Handbrake() const { return _handbrake; }
    void SetHandbrake(bool engaged) { _handbrake = engaged; }
    /// Speed in km/h.
    float Speed() const { return _speed; }
    void SetSpeed(float kilometresPerHour) { _speed = kilometresPerHour; }

private:
    bool _handbrake = false;
    float _speed = 0;
};

}  // namespace Kestrane::Vehicle

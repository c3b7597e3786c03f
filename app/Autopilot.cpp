#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "vehicle/ButtonEventTrigger.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::App {
namespace {

/// Metres ahead of the vehicle where it aims.
constexpr float LookAhead = 10.0f;
/// Sideways metres of the aim point, in the vehicle's frame, within which it holds its line; once
/// it steers it keeps steering until the aim is nearly straight ahead (no flutter on the buttons).
constexpr float StartSteering = 0.8f;
constexpr float StopSteering = 0.2f;

/// Sideways reach (metres either side of the vehicle) and spacing of the probes for the road.
constexpr float ProbeReach = 12.0f;
constexpr float ProbeStep = 0.5f;
/// A road surface counts from this far above the vehicle down to this far below it: a ramp ahead
/// does, a loop overhead and the land a metre and a half below the road do not.
constexpr float RoadAbove = 2.5f;
constexpr float RoadBelow = 1.0f;

/// On a phone each steering button gets its own finger, as two thumbs would.
constexpr int64_t LeftFinger = 1;
constexpr int64_t RightFinger = 2;

/// The trick swing: every this many frames on the ground at speed, a button to one side, then the
/// other, each for SwingFrames.
constexpr int SwingEvery = 180;
constexpr int SwingFrames = 18;
/// km/h from which a swing is worth it.
constexpr float SwingSpeed = 35;

}  // namespace

std::optional<glm::vec3> Autopilot::AimPoint(Engine::Runtime& runtime, const glm::vec3& from, float ahead) {
    auto* physics = runtime.FindSystem<Engine::PhysicsWorld>();
    if (!physics) return std::nullopt;
    const uint32_t ground = Engine::LayerMask::GetMask(runtime.Layers(), {"GROUND"});
    const float x = from.x + ahead;
    // The stretch of road across the probes that lies nearest the vehicle's own line.
    std::optional<std::pair<float, float>> best;
    bool inRun = false;
    float runStart = 0;
    float runEnd = 0;
    auto closeRun = [&]() {
        if (!inRun) return;
        const float middle = (runStart + runEnd) / 2;
        if (!best || std::abs(middle - from.z) < std::abs((best->first + best->second) / 2 - from.z))
            best = std::make_pair(runStart, runEnd);
        inRun = false;
    };
    for (float z = from.z - ProbeReach; z <= from.z + ProbeReach; z += ProbeStep) {
        auto hit = physics->Raycast({x, from.y + RoadAbove, z}, {0, -1, 0}, RoadAbove + RoadBelow, ground,
                                    Engine::QueryTriggerInteraction::Ignore);
        if (hit) {
            if (!inRun) runStart = z;
            inRun = true;
            runEnd = z;
        } else {
            closeRun();
        }
    }
    closeRun();
    if (!best) return std::nullopt;
    return glm::vec3(x, from.y, (best->first + best->second) / 2);
}

Autopilot::Steer Autopilot::Choose(const Engine::GameObject& vehicle, const glm::vec3& aim, Steer current) {
    const float sideways = vehicle.transform().InverseTransformPoint(aim).x;  // +x is the vehicle's right
    const float threshold = current == Steer::None ? StartSteering : StopSteering;
    if (sideways > threshold) return Steer::Right;
    if (sideways < -threshold) return Steer::Left;
    return current == Steer::None || std::abs(sideways) <= StopSteering ? Steer::None : current;
}

void Autopilot::Drive(Engine::Runtime& runtime) {
    if (_policy != "drive" && _policy != "tricks") return;
    GameManager* manager = GameManager::Instance();
    Engine::GameObject* vehicle = manager ? manager->Player() : nullptr;
    if (!vehicle || manager->GameState() != GameManager::GameStates::Running) return;
    if (!_throttleHeld && !runtime.Platform().Identity().IsAndroid()) {
        runtime.Input().PressKey(Engine::Key::Up);
        _throttleHeld = true;
    }
    auto* controller = vehicle->GetComponent<Vehicle::VehicleController>();
    const bool airborne = controller && controller->wheelsOffGroundState == Common::WheelOffGround::AllStart;
    // Over a gap or off the road there is nothing to aim at: it holds its line.
    std::optional<glm::vec3> aim = AimPoint(runtime, vehicle->transform().Position(), LookAhead);
    if (_policy == "tricks") {
        if (std::optional<Steer> trick = Trick(*vehicle, airborne, aim.has_value())) {
            Apply(runtime, *trick);
            return;
        }
    }
    // In the air the buttons would flip the car: it lets go, as someone only driving would.
    if (airborne) {
        Apply(runtime, Steer::None);
        return;
    }
    Apply(runtime, aim ? Choose(*vehicle, *aim, _steer) : Steer::None);
}

std::optional<Autopilot::Steer> Autopilot::Trick(const Engine::GameObject& vehicle, bool airborne,
                                                 bool roadAhead) {
    if (airborne) {
        if (!_wasAirborne) _airSide = _airSide == Steer::Left ? Steer::Right : Steer::Left;
        _wasAirborne = true;
        _groundFrames = 0;
        return _airSide;
    }
    _wasAirborne = false;
    const auto* controller = vehicle.GetComponent<Vehicle::VehicleController>();
    if (!roadAhead || !controller || controller->Speed() < SwingSpeed) {
        _groundFrames = 0;
        return std::nullopt;
    }
    ++_groundFrames;
    const int swing = _groundFrames - SwingEvery;
    if (swing < 0) return std::nullopt;
    if (swing >= 2 * SwingFrames) {
        _groundFrames = 0;
        return std::nullopt;
    }
    return swing < SwingFrames ? Steer::Left : Steer::Right;
}

void Autopilot::Apply(Engine::Runtime& runtime, Steer steer) {
    if (steer == _steer) return;
    const bool phone = runtime.Platform().Identity().IsMobile();
    auto touch = [&](Steer side, Engine::PointerEvent::Kind kind) {
        if (side == Steer::None) return;
        if (!phone) {
            const Engine::Key key = side == Steer::Left ? Engine::Key::Left : Engine::Key::Right;
            if (kind == Engine::PointerEvent::Kind::Down)
                runtime.Input().PressKey(key);
            else
                runtime.Input().ReleaseKey(key);
            return;
        }
        const auto type = side == Steer::Left ? ButtonEventTrigger::ButtonType::Left
                                              : ButtonEventTrigger::ButtonType::Right;
        if (std::optional<glm::vec2> point = ButtonCentre(type)) {
            runtime.Input().AddPointerEvent({kind, side == Steer::Left ? LeftFinger : RightFinger, *point});
        }
    };
    touch(_steer, Engine::PointerEvent::Kind::Up);
    touch(steer, Engine::PointerEvent::Kind::Down);
    _steer = steer;
}

std::optional<glm::vec2> Autopilot::ButtonCentre(ButtonEventTrigger::ButtonType type) {
    GameManager* manager = GameManager::Instance();
    Engine::GameObject* ui = manager ? manager->GameUI.Get() : nullptr;
    if (!ui) return std::nullopt;
    for (auto* trigger : ui->GetComponentsInChildren<ButtonEventTrigger>()) {
        auto* rect = trigger->gameObject().GetComponent<Engine::UI::RectTransform>();
        if (trigger->buttonType != type || !rect) continue;
        const Engine::UI::ScreenQuad& quad = rect->ScreenRect();
        return (quad.Min() + quad.Max()) / 2.0f;
    }
    return std::nullopt;
}

}  // namespace Kestrane::App

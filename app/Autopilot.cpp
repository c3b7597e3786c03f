#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <optional>
#include <utility>

#include "app/LandingPilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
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
constexpr int SwingFrames = 24;
/// km/h from which a swing is worth it.
constexpr float SwingSpeed = 35;
/// No swing this many metres before a loop: it enters the loop straight, or it falls out of it.
constexpr float LoopLookAhead = 25.0f;
/// Metres ahead where it aims while a loop is ahead.
constexpr float LoopEntryLookAhead = 4.0f;
/// A loop's road passes over the vehicle within this height.
constexpr float LoopHeight = 20.0f;
/// Degrees of nose-up on the ground from which the car is taken to be going up a kicker; metres
/// ahead where it looks for one (ground this much higher than the car), and how far ahead it
/// places the road's middle while it lines up for it.
constexpr float KickerPitch = 5.0f;
constexpr float KickerLookAhead[] = {12.0f, 24.0f};
constexpr float KickerRise = 0.5f;
constexpr float KickerLineUp = 22.0f;

}  // namespace

std::optional<glm::vec3> Autopilot::AimPoint(Engine::Runtime& runtime, const glm::vec3& from, float ahead) {
    auto* physics = runtime.FindSystem<Engine::PhysicsWorld>();
    if (!physics) return std::nullopt;
    const uint32_t ground = Engine::LayerMask::GetMask(runtime.Layers(), {"GROUND"});
    const float x = from.x + ahead;
    _probeOrigins.clear();
    for (float z = from.z - ProbeReach; z <= from.z + ProbeReach; z += ProbeStep)
        _probeOrigins.emplace_back(x, from.y + RoadAbove, z);
    physics->RaycastEach(_probeOrigins, {0, -1, 0}, RoadAbove + RoadBelow, ground,
                         Engine::QueryTriggerInteraction::Ignore, _probeHits);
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
    for (size_t probe = 0; probe < _probeOrigins.size(); ++probe) {
        const float z = _probeOrigins[probe].z;
        if (_probeHits[probe]) {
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

bool Autopilot::RoadOverhead(Engine::Runtime& runtime, const glm::vec3& at) {
    auto* physics = runtime.FindSystem<Engine::PhysicsWorld>();
    if (!physics) return false;
    const uint32_t ground = Engine::LayerMask::GetMask(runtime.Layers(), {"GROUND"});
    return physics
        ->Raycast(at + glm::vec3(0, 1, 0), {0, 1, 0}, LoopHeight, ground,
                  Engine::QueryTriggerInteraction::Ignore)
        .has_value();
}

bool Autopilot::KickerAhead(Engine::Runtime& runtime, const glm::vec3& at) {
    auto* physics = runtime.FindSystem<Engine::PhysicsWorld>();
    if (!physics) return false;
    const uint32_t ground = Engine::LayerMask::GetMask(runtime.Layers(), {"GROUND"});
    for (float ahead : KickerLookAhead) {
        auto hit = physics->Raycast(at + glm::vec3(ahead, 8, 0), {0, -1, 0}, 12, ground,
                                    Engine::QueryTriggerInteraction::Ignore);
        if (hit && hit->point.y > at.y + KickerRise) return true;
    }
    return false;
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
    const glm::vec3 position = vehicle->transform().Position();
    if (_policy == "drive") {
        FollowRoad(runtime, *vehicle, airborne, position);
        return;
    }
    // "tricks" from here on. Before a loop it aims close by: further on, the probes find the loop's
    // exit beside the entry.
    const bool loopAhead = RoadOverhead(runtime, position + glm::vec3(LoopLookAhead, 0, 0)) ||
                           RoadOverhead(runtime, position + glm::vec3(LoopLookAhead / 2, 0, 0));
    std::optional<glm::vec3> aim = AimPoint(runtime, position, loopAhead ? LoopEntryLookAhead : LookAhead);
    // A car whose buttons pitch it in the air goes for landings on all four wheels (LandingPilot),
    // and those start at the take-off: running up to a kicker it lines up square to it (it heads
    // for the road's middle as though it lay far ahead), and up the kicker it holds the wheels
    // straight. Steered there, it leaves the lip turning, one rear wheel pushes off after the
    // other and it rolls in the air, which its buttons cannot undo.
    const bool landsClean = controller && controller->trickBoosterType == Common::TrickBoosterType::Straight;
    if (landsClean && aim && !loopAhead && KickerAhead(runtime, position)) aim->x = position.x + KickerLineUp;
    // Inside a loop (its road overhead) it holds its line too: the loop's own shape steers it.
    if (!airborne && RoadOverhead(runtime, position)) {
        _groundFrames = 0;
        Apply(runtime, Steer::None);
        return;
    }
    if (landsClean && !airborne && vehicle->transform().Forward().y > std::sin(glm::radians(KickerPitch))) {
        Apply(runtime, Steer::None);
        return;
    }
    if (std::optional<Steer> trick = Trick(runtime, *vehicle, airborne, aim.has_value() && !loopAhead)) {
        Apply(runtime, *trick);
        return;
    }
    // A flight without a trick's button: it lets go.
    if (airborne) {
        Apply(runtime, Steer::None);
        return;
    }
    Apply(runtime, aim ? Choose(*vehicle, *aim, _steer) : Steer::None);
}

void Autopilot::FollowRoad(Engine::Runtime& runtime, const Engine::GameObject& vehicle, bool airborne,
                           const glm::vec3& position) {
    // In the air the buttons would flip the car: it lets go, as someone only driving would. It
    // casts no probe then, but the first probe of a frame puts new colliders into the simulation
    // before the frame runs (a replay repeats that moment), so that much is still done.
    if (airborne) {
        if (auto* physics = runtime.FindSystem<Engine::PhysicsWorld>()) physics->SyncStructure();
        Apply(runtime, Steer::None);
        return;
    }
    // Inside a loop (its road overhead) it holds its line: the loop's own shape steers it.
    if (RoadOverhead(runtime, position)) {
        _groundFrames = 0;
        Apply(runtime, Steer::None);
        return;
    }
    const bool loopAhead = RoadOverhead(runtime, position + glm::vec3(LoopLookAhead, 0, 0)) ||
                           RoadOverhead(runtime, position + glm::vec3(LoopLookAhead / 2, 0, 0));
    const std::optional<glm::vec3> aim =
        AimPoint(runtime, position, loopAhead ? LoopEntryLookAhead : LookAhead);
    Apply(runtime, aim ? Choose(vehicle, *aim, _steer) : Steer::None);
}

std::optional<Autopilot::Steer> Autopilot::Trick(Engine::Runtime& runtime, const Engine::GameObject& vehicle,
                                                 bool airborne, bool roadAhead) {
    const auto* controller = vehicle.GetComponent<Vehicle::VehicleController>();
    const bool straight = controller && controller->trickBoosterType == Common::TrickBoosterType::Straight;
    if (airborne) {
        const float heading = vehicle.transform().EulerAngles().y;
        // A car whose buttons turn it in the air turns every flight: it stops square to where it
        // took off, so it lands as cleanly as without a button.
        const bool turns = controller && controller->trickBoosterType == Common::TrickBoosterType::Front;
        if (!_wasAirborne) {
            // Left, right, then a clean flight with no button (a long jump lands on its wheels).
            _airSide = _airSide == Steer::Left              ? Steer::Right
                       : _airSide == Steer::Right && !turns ? Steer::None
                                                            : Steer::Left;
            // A flight long enough to pay as a long jump is landed on all four wheels instead.
            if (straight && LandingPilot::LongJumpAhead(runtime, vehicle)) _airSide = Steer::None;
            if (turns) _airTurn.Begin(ToTurnButton(_airSide), heading);
        }
        _wasAirborne = true;
        _groundFrames = 0;
        if (_airSide == Steer::None) {
            if (!straight) return std::nullopt;
            switch (LandingPilot::Button(runtime, vehicle)) {
                case ButtonEventTrigger::ButtonType::Left:
                    return Steer::Left;
                case ButtonEventTrigger::ButtonType::Right:
                    return Steer::Right;
                default:
                    return Steer::None;
            }
        }
        if (turns)
            return FromTurnButton(_airTurn.Next(heading, SpinDegrees(vehicle), runtime.Time().DeltaTime()));
        return _airSide;
    }
    _wasAirborne = false;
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

float Autopilot::SpinDegrees(const Engine::GameObject& vehicle) {
    const auto* body = vehicle.GetComponent<Engine::Rigidbody>();
    return body ? glm::degrees(body->AngularVelocity().y) : 0.0f;
}

AirTurnPilot::Button Autopilot::ToTurnButton(Steer steer) {
    return steer == Steer::Right ? AirTurnPilot::Button::Right : AirTurnPilot::Button::Left;
}

Autopilot::Steer Autopilot::FromTurnButton(AirTurnPilot::Button button) {
    return button == AirTurnPilot::Button::Left    ? Steer::Left
           : button == AirTurnPilot::Button::Right ? Steer::Right
                                                   : Steer::None;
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

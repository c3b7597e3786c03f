#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/AirTurnPilot.h"
#include "engine/physics/RaycastHit.h"
#include "vehicle/ButtonEventTrigger.h"

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

namespace Kestrane::App {

/// The headless runs' driver. "idle" touches nothing. "drive" plays as a person would: it holds
/// the throttle where the platform needs a finger on it (the Up key; Android drives by itself) and
/// steers along the track with the controls a player has: the arrow keys on a desktop, a finger
/// on each of the in-game canvas's two steering buttons on a phone (pointer events at the
/// buttons' laid-out rectangles, which the canvas turns into presses). It aims at the middle of the road a
/// few metres ahead, found with downward ray casts against the track's ground, and lets go in the
/// air. "tricks" drives the same way and goes for tricks: in the air it holds one steering button
/// for the whole flight (right, left and none by turns from jump to jump; a car whose buttons turn
/// it in the air turns once every flight, left and right by turns: AirTurnPilot). A car whose buttons
/// pitch it lands a "none" flight, and every flight long enough for a long jump, on all four wheels
/// (LandingPilot), and for that it lines up square to a kicker and runs up it with its wheels
/// straight. On a fast stretch of road it swings the car from side to side now and then, which can
/// break the rear loose into a drift or lift one side, but not before a loop. Both hold their line
/// inside a loop. Call Drive once per frame, before the frame runs (input is latched between frames,
/// as the window does).
class Autopilot {
public:
    explicit Autopilot(std::string policy) : _policy(std::move(policy)) {}

    void Drive(Engine::Runtime& runtime);

private:
    enum class Steer { None, Left, Right };

    /// The middle of the road `ahead` metres further along x than `from` (the stretch nearest the
    /// vehicle's line), or none where there is no road (a gap, off the track).
    std::optional<glm::vec3> AimPoint(Engine::Runtime& runtime, const glm::vec3& from, float ahead);
    /// Whether the track's road passes over `at` (inside or under a loop).
    static bool RoadOverhead(Engine::Runtime& runtime, const glm::vec3& at);
    /// Whether the ground rises into a kicker (or a bridge that tips up) a little way ahead of `at`.
    static bool KickerAhead(Engine::Runtime& runtime, const glm::vec3& at);
    static Steer Choose(const Engine::GameObject& vehicle, const glm::vec3& aim, Steer current);
    void Apply(Engine::Runtime& runtime, Steer steer);
    /// Where the steering button of `type` lies on the screen (its latest layout), or none.
    static std::optional<glm::vec2> ButtonCentre(ButtonEventTrigger::ButtonType type);

    /// "drive": the road's middle ahead on the ground, no button in the air or inside a loop (the
    /// probes cast only for the steering the frame takes).
    void FollowRoad(Engine::Runtime& runtime, const Engine::GameObject& vehicle, bool airborne,
                    const glm::vec3& position);
    /// The button "tricks" holds in the air or swings with on the ground, or none to drive on.
    std::optional<Steer> Trick(Engine::Runtime& runtime, const Engine::GameObject& vehicle, bool airborne,
                               bool roadAhead);
    /// Degrees a second the vehicle spins about the vertical (right positive).
    static float SpinDegrees(const Engine::GameObject& vehicle);
    static AirTurnPilot::Button ToTurnButton(Steer steer);
    static Steer FromTurnButton(AirTurnPilot::Button button);

    std::string _policy;
    Steer _steer = Steer::None;
    bool _throttleHeld = false;
    bool _wasAirborne = false;
    Steer _airSide = Steer::Left;  // the button of the last flight
    int _groundFrames = 0;         // frames on the ground since the last swing began
    AirTurnPilot _airTurn;         // a car whose buttons turn it in the air: the flight's turn

    // The road probes' storage, kept from frame to frame.
    std::vector<glm::vec3> _probeOrigins;
    std::vector<std::optional<Engine::RaycastHit>> _probeHits;
};

}  // namespace Kestrane::App

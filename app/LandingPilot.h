#pragma once

#include <glm/vec3.hpp>
#include <optional>

#include "vehicle/ButtonEventTrigger.h"

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

namespace Kestrane::App {

/// Lands a flight on all four wheels as a good player does with the Straight in-air controls (the
/// left button raises the nose, the right one dips it). It follows the flight path down to the
/// ground the wheels will meet and brings the nose to that ground's slope along the heading by
/// touch-down, so that the front and the rear wheels touch in the same physics step: a few pushes,
/// late in the flight, each when one push is small enough to help. It steers the pitch only: the
/// buttons cannot roll a car with these controls, and their two pushes move it nowhere.
class LandingPilot {
public:
    struct Landing {
        float seconds = 0;          // until the wheels meet the ground
        glm::vec3 point{0.0f};      // where they meet it
        glm::vec3 normal{0, 1, 0};  // the ground's normal there
    };

    /// Where and when the flight of `vehicle` comes down on the track's ground (the wheels' path
    /// under gravity, followed for a few seconds), or none.
    static std::optional<Landing> Predict(Engine::Runtime& runtime, const Engine::GameObject& vehicle);
    /// Whether the flight that has just begun will last long enough to pay as a long jump in this
    /// scene (its AirTime's threshold).
    static bool LongJumpAhead(Engine::Runtime& runtime, const Engine::GameObject& vehicle);
    /// The button to hold this frame of a flight for a landing on all four wheels: None while the
    /// nose, as it is turning, will meet the landing ground at its slope, or no landing is found.
    static ButtonEventTrigger::ButtonType Button(Engine::Runtime& runtime, const Engine::GameObject& vehicle);

    /// Degrees the nose points above the slope of the ground at `landing`, along the heading.
    static float PitchAboveGround(const Engine::GameObject& vehicle, const Landing& landing);
    /// Degrees a second the nose is rising against that slope.
    static float NoseRate(const Engine::GameObject& vehicle, const Landing& landing);

private:
    /// How the car as one piece takes a pitching torque: its inertia about its right (kg m²) and
    /// the angular drag that slows its pitching (per second).
    struct Pitching {
        float inertia = 0;
        float drag = 0;
    };
    static std::optional<Pitching> PitchingOf(const Engine::GameObject& vehicle);
    /// Degrees a second by which one physics step of a held button changes the pitching.
    static float PushPerStep(Engine::Runtime& runtime, const Engine::GameObject& vehicle,
                             const Pitching& pitching);
};

}  // namespace Kestrane::App

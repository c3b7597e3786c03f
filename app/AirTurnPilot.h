#pragma once

namespace Kestrane::App {

/// The trick autopilot's hand on the buttons of a car that turns in the air (the Front controls,
/// which spin the car about the vertical with its tilt held): one whole turn each flight, then the
/// other button until the spin has stopped, so that the car comes down square to where it took off.
/// It works the turn out frame by frame from the heading and the spin: how fast it turns, and how
/// fast the button spun it up (the other one brakes as hard), tell it when to brake to stop at 360
/// degrees.
class AirTurnPilot {
public:
    enum class Button { None, Left, Right };

    /// A new flight, turning by `button` (Left or Right), with the car heading `heading` degrees.
    void Begin(Button button, float heading);
    /// The button to hold this frame of the flight, the car heading `heading` degrees and spinning
    /// at `spin` degrees a second about the vertical (right positive), `seconds` after the last
    /// frame.
    Button Next(float heading, float spin, float seconds);

    /// Degrees turned this flight, the way of the turn positive.
    float Turned() const { return _turned; }

    /// The turn it stops at, in degrees, and the turning speed (degrees a second) below which it
    /// lets go of the brake.
    static constexpr float WholeTurn = 360.0f;
    static constexpr float SpinStopped = 15.0f;

private:
    Button Other() const { return _button == Button::Left ? Button::Right : Button::Left; }

    Button _button = Button::Left;
    float _lastHeading = 0;
    float _turned = 0;       // degrees, the way of the turn positive
    float _rate = 0;         // degrees a second at the last frame, the way of the turn positive
    float _pull = 0;         // degrees a second squared the button has spun the car up at most
    float _sinceChange = 0;  // seconds since the spin last changed
    bool _stopping = false;  // the turn is done: the other button stops the spin
};

}  // namespace Kestrane::App

#include "app/AirTurnPilot.h"

#include <algorithm>
#include <cmath>

namespace Kestrane::App {
namespace {

/// Degrees a second squared the brake is taken to give before the pull has been seen: about what
/// the Front controls give the truck at the speeds of a big jump.
constexpr float ExpectedBraking = 900.0f;
/// Seconds the steering takes to swing from one button to the other.
constexpr float SwingOver = 0.07f;

}  // namespace

void AirTurnPilot::Begin(Button button, float heading) {
    _button = button;
    _lastHeading = heading;
    _turned = 0;
    _rate = 0;
    _pull = 0;
    _sinceChange = 0;
    _stopping = false;
}

AirTurnPilot::Button AirTurnPilot::Next(float heading, float spin, float seconds) {
    // The left button turns the car left (its heading falls), the right one right.
    const float way = _button == Button::Left ? -1.0f : 1.0f;
    _turned += way * std::remainder(heading - _lastHeading, 360.0f);
    _lastHeading = heading;
    // The spin changes once a physics step, and a frame may hold none: the pull is its change
    // over the time since it last changed. The brake pulls as hard as the button that spun it up.
    const float rate = way * spin;
    _sinceChange += seconds;
    if (rate != _rate) {
        if (!_stopping && _sinceChange > 0) _pull = std::max(_pull, (rate - _rate) / _sinceChange);
        _rate = rate;
        _sinceChange = 0;
    }
    // Where the spin would stop if the other button went down now.
    const float braking = _pull > 0 ? _pull : ExpectedBraking;
    const float stopsAt = _turned + std::max(rate, 0.0f) * (rate / (2 * braking) + SwingOver);
    if (!_stopping && stopsAt < WholeTurn) return _button;
    _stopping = true;
    return rate > SpinStopped ? Other() : Button::None;
}

}  // namespace Kestrane::App

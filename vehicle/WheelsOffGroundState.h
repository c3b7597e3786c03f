#pragma once

#include "game/Common.h"

namespace Kestrane::Vehicle {

/// Which wheels are off the ground, front axle and rear axle. A torn-off wheel never counts as off.
struct WheelsOff {
    bool frontLeft = false;
    bool frontRight = false;
    bool rearLeft = false;
    bool rearRight = false;
};

/// The start state these wheels make: all four, the left side, the right side, the front, the
/// rear, else None (checked in that order).
Common::WheelOffGround StartStateOf(const WheelsOff& off);

/// The state to publish when the wheels go from `last` to `next` (which differ): back on the ground
/// a start state becomes its end state, and an end state becomes None.
Common::WheelOffGround TransitionState(Common::WheelOffGround last, Common::WheelOffGround next);

}  // namespace Kestrane::Vehicle

/*
 * Turns the set of lifted wheels into one state and works out what to report when that state
 * changes. Neither function stores anything, so the caller has to keep the last state.
 */
#include "vehicle/WheelsOffGroundState.h"

namespace Kestrane::Vehicle {

using Common::WheelOffGround;

WheelOffGround StartStateOf(const WheelsOff& off) {
    // Tested first, since four lifted wheels also satisfy every pair below. Three wheels take
    // their side: both front and the rear left give LeftStart, not FrontStart.
    if (off.frontLeft && off.frontRight && off.rearLeft && off.rearRight) return WheelOffGround::AllStart;
    if (off.frontLeft && off.rearLeft) return WheelOffGround::LeftStart;
    if (off.frontRight && off.rearRight) return WheelOffGround::RightStart;
    if (off.frontLeft && off.frontRight) return WheelOffGround::FrontStart;
    if (off.rearLeft && off.rearRight) return WheelOffGround::RearStart;
    return WheelOffGround::None;
}

WheelOffGround TransitionState(WheelOffGround last, WheelOffGround next) {
    // A direct change, such as LeftStart to AllStart, skips LeftEnd.
    if (next != WheelOffGround::None) return next;
    switch (last) {
        case WheelOffGround::LeftStart:
            return WheelOffGround::LeftEnd;
        case WheelOffGround::RightStart:
            return WheelOffGround::RightEnd;
        case WheelOffGround::FrontStart:
            return WheelOffGround::FrontEnd;
        case WheelOffGround::RearStart:
            return WheelOffGround::RearEnd;
        case WheelOffGround::AllStart:
            return WheelOffGround::AllEnd;
        default:
            return WheelOffGround::None;
    }
}

}  // namespace Kestrane::Vehicle

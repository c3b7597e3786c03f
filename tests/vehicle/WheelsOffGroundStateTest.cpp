/*
 * Checks the wheel state rules as plain tables, without a world: first which start state a set of
 * lifted wheels gives, then which state follows from the previous one and the new one.
 */
#include "vehicle/WheelsOffGroundState.h"

#include <gtest/gtest.h>

namespace Kestrane::Vehicle {
namespace {

using W = Common::WheelOffGround;

// Four lifted wheels come first, then a full side, then a full front or rear pair. Front left,
// front right and rear left together give LeftStart, not FrontStart, and a diagonal pair gives
// None.
TEST(WheelsOffGroundStateTest, StartStateByWheelsOff) {
    struct Case {
        WheelsOff off;  // front left, front right, rear left, rear right
        W state;
    };
    const Case cases[] = {
        {{true, true, true, true}, W::AllStart},     {{true, false, true, false}, W::LeftStart},
        {{false, true, false, true}, W::RightStart}, {{true, true, false, false}, W::FrontStart},
        {{false, false, true, true}, W::RearStart},  {{true, true, true, false}, W::LeftStart},
        {{false, true, true, true}, W::RightStart},  {{true, false, false, true}, W::None},
        {{false, false, false, false}, W::None},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(StartStateOf(test.off), test.state)
            << test.off.frontLeft << test.off.frontRight << test.off.rearLeft << test.off.rearRight;
    }
}

// An end state lasts for one transition: AllStart goes to AllEnd, and the next None gives None.
TEST(WheelsOffGroundStateTest, LandingEndsTheStartStateThenNone) {
    EXPECT_EQ(TransitionState(W::AllStart, W::None), W::AllEnd);
    EXPECT_EQ(TransitionState(W::LeftStart, W::None), W::LeftEnd);
    EXPECT_EQ(TransitionState(W::RightStart, W::None), W::RightEnd);
    EXPECT_EQ(TransitionState(W::FrontStart, W::None), W::FrontEnd);
    EXPECT_EQ(TransitionState(W::RearStart, W::None), W::RearEnd);
    EXPECT_EQ(TransitionState(W::AllEnd, W::None), W::None);
    EXPECT_EQ(TransitionState(W::AllStart, W::RightStart), W::RightStart) << "no end state in between";
    EXPECT_EQ(TransitionState(W::None, W::AllStart), W::AllStart);
}

}  // namespace
}  // namespace Kestrane::Vehicle

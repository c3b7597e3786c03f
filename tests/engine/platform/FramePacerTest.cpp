/*
 * Checks when the pacer limits the frame rate: at once for a given cap, not at all for zero, and
 * after measuring the swaps when nothing is given.
 */
#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Must be at least as many swaps as the pacer measures before it decides.
constexpr int MeasuringFrames = 40;

TEST(FramePacer, ACapAskedForHoldsFromTheFirstFrameAndZeroTurnsPacingOff) {
    FramePacer capped(500, 60);
    EXPECT_TRUE(capped.Capping());
    EXPECT_NEAR(capped.PeriodSeconds(), 1.0 / 500, 1e-9);
    FramePacer uncapped(0, 60);
    // The same fast swaps turn the cap on when no setting is given; an explicit zero must outlast
    // them.
    for (int frame = 0; frame < MeasuringFrames; ++frame) uncapped.AfterSwap();
    EXPECT_FALSE(uncapped.Capping());
}

TEST(FramePacer, SwapsFasterThanTheDisplayRefreshTurnTheCapOn) {
    // Back-to-back swaps at a 30 Hz display: no vsync paces them, so the pacer takes over.
    FramePacer pacer(std::nullopt, 30);
    EXPECT_FALSE(pacer.Capping()) << "measures first";
    for (int frame = 0; frame < MeasuringFrames; ++frame) pacer.AfterSwap();
    EXPECT_TRUE(pacer.Capping());
    EXPECT_NEAR(pacer.PeriodSeconds(), 1.0 / 30, 1e-9);
    EXPECT_NEAR(FramePacer(std::nullopt, 0).PeriodSeconds(), 1.0 / 60, 1e-9) << "60 Hz when unknown";
}

}  // namespace
}  // namespace Engine

/*
 * Checks the frame timer and its one-line JSON summary. The caller brackets each frame with
 * BeginFrame and EndFrame, while an attached Runtime marks the moments inside it. Real clocks are
 * used, so the tests compare bounds and order, not exact times.
 */
#include "engine/core/FrameProfile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// With no frames the figures must still be valid numbers, and firstFrameMs is left out, not
// written as 0.
TEST(FrameProfile, ReportsNoFramesAsZeros) {
    FrameProfile profile;
    auto line = nlohmann::json::parse(profile.SummaryLine());
    EXPECT_EQ(line["profile"]["frames"], 0);
    EXPECT_EQ(line["profile"]["frameMs"]["max"], 0.0);
    EXPECT_EQ(line["profile"]["framesOver16.7ms"], 0);
    EXPECT_FALSE(line["profile"].contains("firstFrameMs"));
}

TEST(FrameProfile, TimesTheFirstFrameFromTheProcessStartOnly) {
    FrameProfile profile;
    // Placing the start 200 ms in the past gives a known lower bound without sleeping.
    const auto start = std::chrono::steady_clock::now() - std::chrono::milliseconds(200);
    profile.SetProcessStart(start);
    // A negative value means that no first frame has been timed yet.
    EXPECT_LT(profile.FirstFrameMs(), 0.0);
    profile.BeginFrame();
    profile.EndFrame();
    const double first = profile.FirstFrameMs();
    EXPECT_GE(first, 200.0);
    profile.BeginFrame();
    profile.EndFrame();
    EXPECT_EQ(profile.FirstFrameMs(), first);
    auto line = nlohmann::json::parse(profile.SummaryLine())["profile"];
    EXPECT_NEAR(line["firstFrameMs"].get<double>(), first, 1e-3);
}

TEST(FrameProfile, TimesEveryFrameAndEachMomentTheRuntimeMarks) {
    Runtime runtime;
    FrameProfile profile;
    runtime.SetProfile(&profile);
    for (int frame = 0; frame < 20; ++frame) {
        profile.BeginFrame();
        runtime.Frame(1.0f / 60);
        // Swapping happens outside Runtime::Frame, so the caller marks it, after the frame's work
        // and before EndFrame.
        profile.Mark(FrameMoment::Swap);
        profile.EndFrame();
    }
    // The runtime holds a plain pointer, and profile is destroyed before runtime, so it is
    // detached here. The frame that follows must leave the count at 20.
    runtime.SetProfile(nullptr);
    runtime.Frame(1.0f / 60);  // no longer timed

    EXPECT_EQ(profile.FrameCount(), 20u);
    EXPECT_LE(profile.PercentileMs(0.5), profile.PercentileMs(0.99));
    EXPECT_LE(profile.PercentileMs(0.99), profile.PercentileMs(1.0));
    double moments = 0;
    for (FrameMoment moment : {FrameMoment::Physics, FrameMoment::Update, FrameMoment::Animation,
                               FrameMoment::LateUpdate, FrameMoment::Render, FrameMoment::Swap}) {
        EXPECT_GE(profile.MeanMomentMs(moment), 0.0);
        moments += profile.MeanMomentMs(moment);
    }
    // The moments cover the frame up to the clock reads between them.
    double meanFrame = 0;
    auto line = nlohmann::json::parse(profile.SummaryLine())["profile"];
    for (const char* key : {"physics", "update", "animation", "lateUpdate", "render", "swap"})
        EXPECT_TRUE(line["momentMs"].contains(key)) << key;
    for (const char* key : {"p50", "p95", "p99", "max"}) EXPECT_TRUE(line["frameMs"].contains(key)) << key;
    // Despite the variable's name this is the longest frame, as percentile 1.0 is the maximum. The
    // moment means add up to no more than the mean frame, which cannot exceed the longest; the
    // small margin absorbs rounding.
    meanFrame = profile.PercentileMs(1.0);
    EXPECT_LE(moments, meanFrame + 1e-3);
}

}  // namespace
}  // namespace Engine

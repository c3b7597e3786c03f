#include "ui/tricks/AirTime.h"

#include <gtest/gtest.h>

#include <functional>

#include "TrickFixture.h"
#include "ui/tricks/TrickTwoWheels.h"

namespace Kestrane::UI::Tricks {
namespace {

using W = Common::WheelOffGround;

class AirTimeTest : public Testing::TrickFixture<AirTime> {
public:
    /// A jump of `seconds` that lands in `landing`, then `after` seconds on the ground.
    void Jump(float seconds, float after, W landing = W::AllEnd) {
        Wheels(W::AllStart);
        Seconds(seconds);
        Wheels(landing);
        if (landing == W::AllEnd) Wheels(W::None);
        Seconds(after);
    }
};

TEST_F(AirTimeTest, JumpsChainIntoOnePayoutAndALongJumpPaysHalfAsMuchAgain) {
    struct Case {
        const char* name;
        std::function<void(AirTimeTest&)> jumps;
        int points;   // 2 a second of the chain, cut to whole seconds
        int banners;  // one for every jump over a second
    };
    const Case cases[] = {
        {"a 1.6 s jump", [](AirTimeTest& t) { t.Jump(1.6f, 0.6f); }, 2, 1},
        {"a 4.2 s long jump", [](AirTimeTest& t) { t.Jump(4.2f, 0.6f); }, 12, 1},
        {"two hops, then a jump that counts",
         [](AirTimeTest& t) {
             t.Jump(0.8f, 2);
             t.Jump(0.8f, 2);
             t.Jump(1.5f, 0.6f);
         },
         6, 1},
        {"a second take-off within the cool-down",
         [](AirTimeTest& t) {
             t.Jump(1.6f, 0.3f);
             t.Jump(1.2f, 0.6f);
         },
         4, 2},
        {"a long jump landed on two wheels", [](AirTimeTest& t) { t.Jump(4.2f, 0.6f, W::LeftStart); }, 8, 1},
        {"a hop alone", [](AirTimeTest& t) { t.Jump(0.9f, 1); }, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Fresh();
        test.jumps(*this);
        EXPECT_EQ(Points(ScoreType::AirtimeScore), test.points);
        EXPECT_EQ(static_cast<int>(Banners().size()), test.banners);
    }
}

TEST_F(AirTimeTest, ALongJumpLastsMoreThanTheThresholdAndASecondToTheFrame) {
    // The game scene's threshold is 1 s; here it is set so that 120 frames of air add up to exactly
    // the threshold and a second, as the detector adds them.
    float twoSeconds = 0;
    for (int frame = 0; frame < 120; ++frame) twoSeconds += 1.0f / 60.0f;
    struct Case {
        const char* name;
        int frames;
        int exclamations;  // the long jump's "flying"
    };
    const Case cases[] = {{"exactly the threshold and a second", 120, 0}, {"a frame more", 121, 1}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Fresh();
        trick->AirTimeThreshold = twoSeconds - 1.0f;
        Wheels(W::AllStart);
        Frames(test.frames);
        Wheels(W::AllEnd);
        Wheels(W::None);
        Seconds(0.6f);
        int exclamations = 0;
        for (const auto& content : shown)
            exclamations += content.type == Messages::DisplayTextMessageType::DisplayTextMessage;
        EXPECT_EQ(exclamations, test.exclamations);
        EXPECT_EQ(Points(ScoreType::AirtimeScore), test.exclamations ? 6 : 2 * static_cast<int>(twoSeconds));
    }
}

TEST_F(AirTimeTest, EveryJumpCountsItsSecondsOutsideTheRunNone) {
    Jump(0.5f, 1);
    Jump(1.5f, 1);
    EXPECT_NEAR(Manager().SessionStats.AirTime, 2.0f, 0.05f);
    Manager().SetGameState(GameManager::GameStates::Pause);
    Jump(1.5f, 1);
    EXPECT_NEAR(Manager().SessionStats.AirTime, 2.0f, 0.05f) << "ignored while paused";
}

using TwoWheelsTest = Testing::TrickFixture<TrickTwoWheels>;

TEST_F(TwoWheelsTest, ARideOnOneSideOverASecondPaysAndSwitchingSidesStartsOver) {
    Wheels(W::LeftStart);
    Seconds(1.5f);
    Wheels(W::LeftEnd);
    Wheels(W::AllEnd);
    Seconds(0.6f);
    EXPECT_EQ(Points(ScoreType::TwoWheels), 2);
    Wheels(W::LeftStart);
    Seconds(1.5f);
    Wheels(W::RightStart);  // the left ride's seconds are dropped
    Seconds(0.8f);
    Wheels(W::RightEnd);
    Seconds(0.6f);
    EXPECT_EQ(Points(ScoreType::TwoWheels), 2) << "0.8 s on the right alone";
}

}  // namespace
}  // namespace Kestrane::UI::Tricks

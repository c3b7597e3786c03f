/*
 * Checks the tricks that are counted from a car's rotation, and the loop ramp, which works by
 * trigger messages. Wheel messages begin and end the tracking, and Turn and Rotate move the car in
 * between. Banners tell what was counted, while points follow after a cool-down, so the tests wait
 * 0.6 s before they read them.
 */
#include "ui/tricks/RotationTrick.h"

#include <gtest/gtest.h>

#include "TrickFixture.h"
#include "ui/tricks/TrickAroundLoopRoll.h"
#include "ui/tricks/TrickLoopTheLoop.h"

namespace Kestrane::UI::Tricks {
namespace {

using W = Common::WheelOffGround;

using RollTest = Testing::TrickFixture<TrickLoopRoll>;
using FlipTest = Testing::TrickFixture<TrickVerticalLoopRoll>;

TEST_F(RollTest, EachRollCountsOncePastThreeHundredAndThirteenPointTwoDegrees) {
    // The second roll needs 2 x 313.2 = 626.4 degrees, so 620 is still one roll and 630 is two.
    // The direction does not matter: -320 counts like 320.
    const std::pair<float, int> cases[] = {{313.0f, 0}, {313.5f, 1}, {-320, 1}, {620, 1}, {630, 2}, {100, 0}};
    for (auto [degrees, rolls] : cases) {
        SCOPED_TRACE(degrees);
        Fresh();
        Turn({0, 0, 0});
        Wheels(W::LeftStart);
        Rotate(degrees, 2);
        EXPECT_EQ(Banners(), std::vector<std::string>(rolls, "looping"));
        Seconds(0.6f);
        EXPECT_EQ(Points(ScoreType::Looping), 5 * rolls) << "5 points a roll, 0.5 s after each";
    }
}

TEST_F(RollTest, NothingCountsUntilOneSideLiftsAndANewLiftCancelsAWaitingPayout) {
    Rotate(400, 2);
    EXPECT_TRUE(Banners().empty()) << "not tracking";
    Turn({0, 0, 0});
    Wheels(W::RightStart);
    Rotate(330, 2);
    EXPECT_EQ(Banners().size(), 1u);
    Wheels(W::LeftStart);  // within the 0.5 s cool-down
    Seconds(0.6f);
    EXPECT_EQ(Points(ScoreType::Looping), 0) << "the roll's payout is lost";
}

// An Euler pitch rises to 90 degrees and then falls again, so the angle as read never gets near a
// whole turn, though the car makes one.
TEST_F(FlipTest, AFlipAboutTheSidewaysAxisCountsThoughThePitchReadsTurnBackAtTheVertical) {
    Turn({0, 0, 0});
    Wheels(W::FrontStart);
    Rotate(360, 0);
    EXPECT_EQ(Banners(), std::vector<std::string>{"looping"});
    Seconds(0.6f);
    EXPECT_EQ(Points(ScoreType::Looping), 5);
}

using AroundTest = Testing::TrickFixture<TrickAroundLoopRoll>;

TEST_F(AroundTest, TurnsAboutTheVerticalInTheAirAreNamedByTheirCount) {
    // The banner depends on the number of turns, the points do not: 700 degrees pay 5, just as 330
    // do.
    const std::pair<float, std::vector<std::string>> cases[] = {
        {200, {}}, {330, {"ROUND AND AROUND"}}, {-400, {"ROUND AND AROUND"}}, {700, {"LOOPING AROUND X2"}}};
    for (const auto& [degrees, banners] : cases) {
        SCOPED_TRACE(degrees);
        Fresh();
        Turn({0, 0, 0});
        Wheels(W::AllStart);
        Rotate(degrees, 1);
        Wheels(W::AllEnd);
        Wheels(W::None);
        EXPECT_EQ(Banners(), banners);
        Seconds(0.6f);
        EXPECT_EQ(Points(ScoreType::Rolling), banners.empty() ? 0 : 5);
    }
}

TEST_F(AroundTest, FlipsAndRollsInTheAirAreNoTurns) {
    // Read from Euler angles, the heading turns by 180 degrees each time the nose or the roof passes
    // the vertical: a flip or a roll could look like half a turn, two like a whole one.
    for (int axis : {0, 2}) {
        for (float heading : {-30.0f, 0.0f, 10.0f, 95.0f}) {
            SCOPED_TRACE(testing::Message() << "axis " << axis << ", heading " << heading);
            Fresh();
            Turn({0, heading, 0});
            Wheels(W::AllStart);
            // 720 / 4 = 180 frames, two whole flips or rolls, enough for false half turns to add
            // up to a whole one.
            for (float turned = 4; turned <= 720; turned += 4) {
                glm::vec3 euler(0, heading, 0);
                euler[axis] = turned;
                Turn(euler);
                Frames(1);
            }
            Wheels(W::AllEnd);
            Wheels(W::None);
            EXPECT_EQ(Banners(), std::vector<std::string>{});
        }
    }
}

TEST_F(AroundTest, ACarPlacedAfterTheStartAndTheNextRunsCarAreWatched) {
    // The game places its car once the canvas has started, and a new one for each run.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        runtime.Destroy(vehicle);
        Frames(1);
        // Only the first run makes a new trick. In the second the same one has to let go of the
        // destroyed car and find the next.
        if (run == 0) Fresh();  // started with no car in the scene
        vehicle = runtime.CreateGameObject("Vehicle");
        vehicle->SetTag("Player");
        Frames(1);
        // With no Fresh in the second run, the first run's banners and points have to be cleared
        // by hand.
        shown.clear();
        Manager().SessionStats.PointsByType.clear();
        Turn({0, 0, 0});
        Wheels(W::AllStart);
        Rotate(330, 1);
        Wheels(W::FrontStart);  // down on its rear axle first, then on all four
        Wheels(W::FrontEnd);
        Wheels(W::None);
        EXPECT_EQ(Banners(), std::vector<std::string>{"ROUND AND AROUND"});
        Seconds(0.6f);
        EXPECT_EQ(Points(ScoreType::Rolling), 5);
    }
}

using LoopTheLoopTest = Testing::TrickFixture<TrickLoopTheLoop>;

// The second loop ends while the first payout may still be waiting. Unlike a new lift in the roll
// test, it must not cancel that payout: 2 x 10 = 20.
TEST_F(LoopTheLoopTest, EveryCompletedLoopPaysTenEvenTwoInHalfASecond) {
    Send<LoopTheLoopTriggerMessage>(Common::RampLoopType::LoopStartEnter);
    Send<LoopTheLoopTriggerMessage>(Common::RampLoopType::LoopComplete);
    Seconds(0.2f);
    Send<LoopTheLoopTriggerMessage>(Common::RampLoopType::LoopComplete);
    Seconds(0.6f);
    EXPECT_EQ(Points(ScoreType::LoopTheLoop), 20);
}

}  // namespace
}  // namespace Kestrane::UI::Tricks

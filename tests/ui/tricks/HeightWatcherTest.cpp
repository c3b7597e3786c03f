/*
 * Checks three small displays. The drop celebration is driven by wheel messages and the vehicle's
 * height, and the parts payout by messages alone. The clock is a plain static call and needs no
 * fixture.
 */
#include "ui/tricks/HeightWatcher.h"

#include <gtest/gtest.h>

#include "TrickFixture.h"
#include "ui/tricks/BodyPartRemovedText.h"
#include "ui/tricks/TimeText.h"

namespace Kestrane::UI {
namespace {

using W = Common::WheelOffGround;

using HeightWatcherTest = Testing::TrickFixture<HeightWatcher>;

TEST_F(HeightWatcherTest, OnlyADropOfMoreThanThreeMetresIsCelebrated) {
    struct Case {
        float top, landing;
        W landedAs;
        bool repairInTheAir;
        int celebrations;
    };
    // The drop is taken from the top, not from the take-off at 1 m: 10 to 5 is 5 m and counts, 8
    // to 5 is exactly 3 m and does not. Landing on one side counts too, but a repair in the air
    // cancels the drop.
    const Case cases[] = {{10, 5, W::AllEnd, false, 1},
                          {8, 5, W::AllEnd, false, 0},
                          {10, 5, W::LeftStart, false, 1},
                          {10, 5, W::AllEnd, true, 0}};
    for (const Case& test : cases) {
        Fresh();
        vehicle->transform().SetPosition({0, 1, 0});
        Wheels(W::AllStart);
        vehicle->transform().SetPosition({0, test.top, 0});
        // Lets the watcher see the top before the vehicle is moved down.
        Frames(2);
        if (test.repairInTheAir)
            Send<Messages::PowerUpMessage>(Messages::PowerUpMessageBody(Common::PowerUpType::PartFix));
        vehicle->transform().SetPosition({0, test.landing, 0});
        Wheels(test.landedAs);
        EXPECT_EQ(trick->Celebrations(), test.celebrations) << test.top << " to " << test.landing;
    }
}

using PartsTest = Testing::TrickFixture<Tricks::BodyPartRemovedText>;

TEST_F(PartsTest, ABurstOfPartsPaysThreeOnceAndNothingOutsideTheRun) {
    // Parts 0.3 s apart form one burst, paid once and not five times.
    for (int part = 0; part < 5; ++part) {
        Send<Messages::BodyPartMessageDisplay>(std::string());
        Seconds(0.3f);
    }
    Seconds(0.5f);
    EXPECT_EQ(Points(ScoreType::PartRemove), 3);
    Manager().SetGameState(GameManager::GameStates::Dead);
    Send<Messages::BodyPartMessageDisplay>(std::string());
    Seconds(0.6f);
    EXPECT_EQ(Points(ScoreType::PartRemove), 3);
}

TEST(TimeTextTest, TheClockShowsMinutesAndSecondsWithoutHours) {
    EXPECT_EQ(Tricks::TimeText::Clock(0), "00:00");
    EXPECT_EQ(Tricks::TimeText::Clock(75.9f), "01:15");
    EXPECT_EQ(Tricks::TimeText::Clock(3725), "02:05");
}

}  // namespace
}  // namespace Kestrane::UI

// The landing pilot on the buggy in the real physics: dropped with its nose up or down, it lands on
// one axle without the pilot, and with the pilot at the buttons mostly on all four wheels in one
// physics step (a landing is decided within a step of 20 ms: now and then a side comes first).
#include "app/LandingPilot.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/MessageLog.h"
#include "support/VehicleWorld.h"

namespace Kestrane::App {
namespace {

using Button = ButtonEventTrigger::ButtonType;
using W = Common::WheelOffGround;

struct Drop {
    const char* name;
    float noseUp;        // degrees at the drop
    Button firstButton;  // the one that brings the nose toward level
    W unpiloted;         // the first touch without the pilot: one axle
};

/// The first wheel state after the buggy, dropped from `height` over the flat test ground with its
/// nose up by `noseUp` degrees, has left the ground; with `piloted` the pilot holds the buttons
/// frame by frame. `firstButton` gets the first button the pilot chose.
W FirstTouch(float noseUp, float height, bool piloted, std::optional<Button>& firstButton) {
    Testing::VehicleWorld world("Buggy");
    world.StartRun();
    world.Place({0, height, 0}, {-noseUp, 0, 0});
    Testing::MessageLog<Messages::WheelsOffGroundMessage> states(world.Manager());
    Button held = Button::None;
    for (int frame = 0; frame < 300; ++frame) {
        world.Frames(1);
        for (const auto& state : states.seen) {
            if (state.messageType != W::AllStart) return state.messageType;
        }
        if (!piloted || states.seen.empty()) continue;
        const Button wanted = LandingPilot::Button(world.runtime, world.Vehicle());
        if (wanted != Button::None && !firstButton) firstButton = wanted;
        if (wanted == held) continue;
        if (held != Button::None) world.LetGo(held);
        if (wanted != Button::None) world.Hold(wanted);
        held = wanted;
    }
    return W::None;
}

TEST(LandingPilotTest, PitchedFlightsLandOnOneAxleWithoutThePilotAndMostlyOnAllFourWithIt) {
    const Drop drops[] = {
        {"nose up", 20, Button::Right, W::FrontStart},
        {"nose down", -20, Button::Left, W::RearStart},
    };
    int flights = 0;
    int squareLandings = 0;
    for (const Drop& drop : drops) {
        for (float height = 8; height <= 15; ++height) {
            SCOPED_TRACE(testing::Message() << drop.name << " from " << height << " m");
            std::optional<Button> first;
            EXPECT_EQ(FirstTouch(drop.noseUp, height, false, first), drop.unpiloted)
                << "the other axle first";
            ++flights;
            if (FirstTouch(drop.noseUp, height, true, first) == W::AllEnd) ++squareLandings;
            EXPECT_EQ(first, drop.firstButton);
        }
    }
    EXPECT_GE(squareLandings * 4, flights * 3)
        << squareLandings << " of " << flights << " on all four in one step";
}

}  // namespace
}  // namespace Kestrane::App

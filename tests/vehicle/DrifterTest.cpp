/*
 * Puts a buggy into sideways slides and checks when they count as a drift, how the tyres' grip
 * changes and which messages go out. A drift sends a start message for its steps, then one end
 * message and one summary with the distance covered, after which the distance returns to zero. The
 * rear wheel's stiffness follows the drift curve meanwhile and the normal curve afterwards. The
 * last test follows the skid marks of that wheel.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "support/MessageLog.h"
#include "support/VehicleWorld.h"
#include "vehicle/Drifter.h"
#include "vehicle/WheelSkid.h"

namespace Kestrane {
namespace {

using Drift = Common::Drift;
using Testing::MessageLog;
using Testing::VehicleWorld;

TEST(DrifterAnnouncementTest, OnlyWholeMetresBeyondTheThresholdsCount) {
    Drifter drifter;  // the defaults: announced beyond 2 m, shown beyond 2 + 10 m
    // The fraction is dropped before comparing: 12.7 m counts as 12, which is not beyond 12, so it
    // is not displayed, while 13.2 m counts as 13 and is. Likewise 2.9 m counts as 2 and is no
    // drift to announce, but 3.0 m is.
    const std::pair<float, Drift> cases[] = {
        {12.7f, Drift::NoDisplay}, {13.2f, Drift::Display},    {2.9f, Drift::None},
        {3.0f, Drift::NoDisplay},  {12.99f, Drift::NoDisplay}, {0, Drift::None},
    };
    for (auto [metres, announced] : cases) EXPECT_EQ(drifter.Announcement(metres), announced) << metres;
}

/// The buggy driving straight ahead at about 40 km/h, then thrown into a slide to its right.
class DrifterTest : public ::testing::Test {
protected:
    DrifterTest() : world("Buggy") {
        world.Place({0, 0.3f, 0});
        world.StartRun();
        world.Seconds(4);
    }
    // The direction is fixed in the world and fits because the car heads along +z. At 16 it gives
    // 14.4 m/s sideways and 7.2 m/s forward.
    void Slide(float metresPerSecond) {
        world.Vehicle().GetComponent<Engine::Rigidbody>()->SetVelocity(glm::vec3(0.9f, 0, 0.45f) *
                                                                       metresPerSecond);
    }
    Drifter& drifter() { return *world.Vehicle().GetComponent<Drifter>(); }
    Engine::WheelCollider& rearWheel() { return *world.Controller().Wheels().back(); }
    VehicleWorld world;
};

TEST_F(DrifterTest, ASlideOfTheDrivenWheelsIsADriftOnLooseGripAnnouncedWithItsLength) {
    // Both logs must listen before the slide begins, or they could miss its first messages.
    MessageLog<Messages::DriftMessageSimple> steps(world.Manager());
    MessageLog<Messages::DriftMessage> summaries(world.Manager());
    Slide(16);
    // The drifter clears its distance when the drift ends, so the largest value seen is kept for
    // comparison with the summary.
    float longest = 0;
    bool gripLoosened = true;
    int driftingFrames = 0;
    bool wasDrifting = false;
    for (int frame = 0; frame < 120; ++frame) {
        world.Frames(1);
        longest = std::max(longest, drifter().TotalDistance());
        // The grip follows from the step after the drift began (the drifter steps after the controller).
        const bool drifting = drifter().DriftState() == Drift::Start;
        const bool settled = drifting && wasDrifting;
        wasDrifting = drifting;
        // The first frame of a drift is skipped, as the wheel may still have its normal grip then.
        if (!settled) continue;
        ++driftingFrames;
        const float speed = world.Controller().Speed();
        // The stiffness was set in the last physics step, at that step's speed: a loose match.
        gripLoosened &= std::abs(rearWheel().sidewaysFriction.stiffness -
                                 world.Controller().WheelDriftSidewaysStiffness.Evaluate(speed)) < 0.02f;
    }
    EXPECT_GT(driftingFrames, 10);
    EXPECT_TRUE(gripLoosened) << "the drift curves hold while it drifts";
    EXPECT_NEAR(rearWheel().sidewaysFriction.stiffness,
                world.Controller().WheelSidewaysStiffness.Evaluate(world.Controller().Speed()), 0.02f)
        << "and the normal ones once it is over";
    ASSERT_GE(steps.seen.size(), 2u);
    EXPECT_EQ(steps.seen.back(), Drift::End);
    // The last message is left out because it is the end; a second end earlier on would mean the
    // slide had broken into several drifts.
    EXPECT_TRUE(
        std::all_of(steps.seen.begin(), steps.seen.end() - 1, [](Drift d) { return d == Drift::Start; }));
    ASSERT_EQ(summaries.seen.size(), 1u) << "a slide of " << longest << " m";
    EXPECT_FLOAT_EQ(summaries.seen[0].driftDistance, longest);
    EXPECT_EQ(summaries.seen[0].driftState, drifter().Announcement(longest));
    EXPECT_EQ(drifter().TotalDistance(), 0) << "counted afresh for the next drift";
}

TEST_F(DrifterTest, SlidingAtWalkingPaceIsNoDrift) {
    world.Controller().SetSpeed(0);
    world.Vehicle().GetComponent<Engine::Rigidbody>()->SetVelocity(glm::vec3(0));
    // Without this the car would drive off by itself during the run, and the slide would no longer
    // be purely sideways at walking pace.
    world.Publish<Messages::BodyPartKillMessage>(Common::BodyPartKillType::BatteryDead);  // no throttle
    world.Seconds(2);
    MessageLog<Messages::DriftMessageSimple> steps(world.Manager());
    for (int frame = 0; frame < 30; ++frame) {
        // Set anew each frame because the tyres' friction would otherwise brake the slide; 1.6 m/s
        // times 3.6 is 5.76 km/h.
        world.Vehicle().GetComponent<Engine::Rigidbody>()->SetVelocity({1.6f, 0, 0});  // 5.8 km/h sideways
        world.Frames(1);
    }
    EXPECT_TRUE(steps.seen.empty());
}

TEST_F(DrifterTest, TheFirstMarksOfTheSceneNeverCountAsSkiddingAndAWheelInTheAirStopsAtOnce) {
    Slide(16);
    world.Frames(1);
    WheelSkid& skid = *rearWheel().gameObject().GetComponent<WheelSkid>();
    EXPECT_GE(skid.LastSkid(), 0) << "it lays a mark";
    // The mark's index alone is not enough to count as skidding: within the first marks, up to 4,
    // the wheel reports none, and three frames later, beyond 4, it does.
    EXPECT_LE(skid.LastSkid(), 4) << "at the start of the ring";
    EXPECT_FALSE(skid.IsSkidding());
    world.Frames(3);
    EXPECT_GT(skid.LastSkid(), 4);
    EXPECT_TRUE(skid.IsSkidding());
    EXPECT_TRUE(skid.IsGrounded());
    world.Vehicle().GetComponent<Engine::Rigidbody>()->MovePosition(world.Vehicle().transform().Position() +
                                                                    glm::vec3(0, 3, 0));
    // Two frames give the physics time to carry out the move and the wheel time to lose the
    // ground. The index then falls back to -1, which stands for no current mark.
    world.Frames(2);
    EXPECT_FALSE(skid.IsGrounded());
    EXPECT_FALSE(skid.IsSkidding());
    EXPECT_EQ(skid.LastSkid(), -1);
}

}  // namespace
}  // namespace Kestrane

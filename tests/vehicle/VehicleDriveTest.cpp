/*
 * Drives a vehicle on flat ground, over a ramp and through drops, and checks its speed, steering,
 * boost and the messages about wheels leaving the ground. Each test places the vehicle in its own
 * world, starts the run, gives inputs and steps time, then compares readings taken at chosen
 * moments. Wheel states are judged by their order in the log, so the point at which a log is
 * opened matters. The last test repeats one scripted drive and demands identical results.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "support/MessageLog.h"
#include "support/VehicleWorld.h"

namespace Kestrane {
namespace {

using ButtonType = Common::ButtonType;
using W = Common::WheelOffGround;
using Testing::MessageLog;
using Testing::VehicleWorld;

/// The smallest signed difference between two headings, degrees.
float TurnedBy(float from, float to) {
    // std::remainder rounds to the nearest multiple of 360, so the result lies between -180 and
    // 180. From 350 to 10 the raw difference is -340, which becomes 20, a small clockwise turn.
    return std::remainder(to - from, 360.0f);
}

class VehicleDriveTest : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Templates, VehicleDriveTest, ::testing::Values("Buggy", "Truck"));

TEST_P(VehicleDriveTest, WaitsOnItsHandbrakeThenDrivesReportingSpeedAndDistanceEachFrame) {
    VehicleWorld world(GetParam());
    Engine::GameObject& car = world.Place({0, 0.3f, 0});
    // Lets the vehicle settle on its wheels first, so that the 2 cm limit below measures creeping
    // and not the initial drop.
    world.Seconds(2);
    const glm::vec3 parked = car.transform().Position();
    world.Seconds(2);
    EXPECT_TRUE(world.Controller().Handbrake());
    EXPECT_LT(glm::distance(parked, car.transform().Position()), 0.02f) << "it waits for the start";
    auto* exhaust = car.transform().Find("Exhaust")->gameObject().GetComponent<Engine::ParticleSystem>();
    EXPECT_EQ(exhaust->emissionRate, 0) << "no smoke on the handbrake";

    world.StartRun();
    MessageLog<Messages::SpeedMessage> speeds(world.Manager());
    MessageLog<Messages::DistanceMessage> distances(world.Manager());
    // A negative value means that 30 km/h has not been reached. It keeps the first time from being
    // overwritten in the loop and makes the check for a value above 0 fail if the speed never gets
    // there.
    float secondsTo30 = -1;
    float topSpeed = 0;
    // Counts from 1 so that frame / 60 is the time at the end of the frame just run: frame 150
    // gives 2.5 s.
    for (int frame = 1; frame <= 12 * 60; ++frame) {
        world.Frames(1);
        float speed = world.Controller().Speed();
        if (secondsTo30 < 0 && speed >= 30) secondsTo30 = frame / 60.0f;
        topSpeed = std::max(topSpeed, speed);
    }
    EXPECT_FALSE(world.Controller().Handbrake());
    EXPECT_NEAR(exhaust->emissionRate, 100, 1) << "thick smoke at full throttle";
    EXPECT_TRUE(exhaust->IsPlaying());
    EXPECT_EQ(speeds.seen.size(), 12u * 60u) << "one speed report a frame";
    // The report drops the fraction, so 41.9 km/h is sent as 41. The last report is compared with
    // the speed after the last frame.
    EXPECT_EQ(speeds.seen.back(), static_cast<int>(world.Controller().Speed()))
        << "whole km/h, cut toward zero";
    // Allows one report fewer than the 720 frames, while the speed reports must match the number
    // of frames exactly.
    EXPECT_GE(distances.seen.size(), 12u * 60u - 1u) << "one distance report a frame";
    std::printf("[ tuning ] %s: 0-30 km/h in %.2f s, top speed %.1f km/h on flat ground\n", GetParam(),
                secondsTo30, topSpeed);
    EXPECT_GT(secondsTo30, 0) << "reaches 30 km/h";
    EXPECT_LT(secondsTo30, 5) << "within a few seconds";
    EXPECT_GE(topSpeed, 30);
    EXPECT_LE(topSpeed, 60);
    // The reported distance is half the world distance: at z = 100 it should read 50, give or take
    // 1.
    EXPECT_NEAR(world.Controller().Distance(), car.transform().Position().z * 0.5f, 1.0f)
        << "metres driven, at half the mean scale";
    EXPECT_EQ(world.Manager().GameState(), GameManager::GameStates::Running) << "nothing broke on the way";
}

TEST_P(VehicleDriveTest, ABoostTakenAtTopSpeedCarriesItWellPastTheTopSpeedForTheBoostsLength) {
    VehicleWorld world(GetParam());
    Engine::GameObject& car = world.Place({0, 0.3f, 0});
    world.StartRun();
    world.Seconds(5);
    const float topSpeed = world.Controller().Speed();
    world.Publish<Messages::PowerUpMessage>(Messages::PowerUpMessageBody(Common::PowerUpType::Boost));
    float boosted = 0;
    // Follows the speed for the whole length of the boost and keeps the peak, which need not fall
    // on the last frame.
    for (int frame = 0; frame < world.Controller().BoostSpeedTime() * 60; ++frame) {
        world.Frames(1);
        boosted = std::max(boosted, world.Controller().Speed());
    }
    std::printf("[ tuning ] %s: boosted from %.1f km/h to %.1f km/h in %.0f s\n", GetParam(), topSpeed,
                boosted, world.Controller().BoostSpeedTime());
    EXPECT_GT(boosted, topSpeed + 20) << "the boost is worth a loop";
    // Shows that the peak was measured on open ground and was not cut short by a crash.
    EXPECT_LT(car.transform().Position().z, 240) << "short of the wall";
}

TEST_P(VehicleDriveTest, AHeldButtonTurnsItAndLettingGoHoldsTheHeading) {
    VehicleWorld world(GetParam());
    world.Place({0, 0.3f, 0});
    world.StartRun();
    world.Seconds(4);
    const float straight = world.Yaw();
    // Goes through TurnedBy because a heading slightly left of zero may be read as 359, which
    // counts as -1 here and not as a large turn.
    EXPECT_NEAR(TurnedBy(0, straight), 0, 3.0f) << "straight on by itself";

    using Side = ButtonEventTrigger::ButtonType;
    world.Hold(Side::Right);
    world.Seconds(1.5f);
    const float turnedRight = TurnedBy(straight, world.Yaw());
    world.LetGo(Side::Right);
    // Gives the turn half a second to die out before the reference heading is read, otherwise its
    // tail would count as drift.
    world.Seconds(0.5f);
    const float released = world.Yaw();
    world.Seconds(3);
    const float drift = TurnedBy(released, world.Yaw());

    world.Hold(Side::Left);
    world.Seconds(1.5f);
    const float turnedLeft = TurnedBy(released, world.Yaw());
    world.LetGo(Side::Left);
    world.Seconds(1);

    std::printf("[ tuning ] %s: 1.5 s of right %.1f deg, of left %.1f deg, heading drift %.2f deg in 3 s\n",
                GetParam(), turnedRight, turnedLeft, drift);
    EXPECT_GT(turnedRight, 20) << "right turns clockwise seen from above";
    EXPECT_LT(turnedLeft, -20);
    EXPECT_NEAR(drift, 0, 1.0f) << "no yaw by itself";
    Engine::Rigidbody& body = *world.Vehicle().GetComponent<Engine::Rigidbody>();
    glm::vec3 velocity = body.Velocity();
    // The part of the velocity along the vehicle's right axis. It is near zero when the vehicle
    // moves the way it points and grows when it slides, to either side.
    float sideways = std::abs(glm::dot(velocity, world.Vehicle().transform().Right()));
    EXPECT_LT(sideways, 2.0f) << "no spin-out: it goes where it points";
    EXPECT_GT(world.Controller().Speed(), 20);
    EXPECT_GT(world.Vehicle().transform().Up().y, 0.9f) << "on its wheels";
}

TEST_P(VehicleDriveTest, AJumpOffTheRampLeavesTheGroundWithAllWheelsAndComesBack) {
    VehicleWorld world(GetParam());
    // Turned by 90 degrees it drives along +x, so the checks on the ramp and the landing read x
    // and not z.
    world.Place({0, 0.3f, 0}, {0, 90, 0});
    world.Seconds(1);
    // Opened after a second of settling, so that the small drop at placement does not appear as
    // the first state.
    MessageLog<Messages::WheelsOffGroundMessage> states(world.Manager());
    world.StartRun();
    world.Seconds(12);
    std::vector<W> seen;
    // Copied in the same order as the log, so an index found in this list also finds the position
    // stored with that message.
    for (auto& body : states.seen) seen.push_back(body.messageType);
    const std::string trace = ::testing::PrintToString(seen);
    ASSERT_FALSE(states.seen.empty());
    EXPECT_GT(states.seen.front().position.x, 60) << "nothing leaves the ground before the ramp";
    auto airborne = std::find(seen.begin(), seen.end(), W::AllStart);
    ASSERT_NE(airborne, seen.end()) << trace;
    EXPECT_GT(states.seen[airborne - seen.begin()].position.x, 70) << "off the ramp's edge";
    // It lands nose first, so the landing reads as the rear still in the air, then all down.
    EXPECT_EQ(seen.back(), W::None) << trace;
    EXPECT_EQ(world.Manager().GameState(), GameManager::GameStates::Running) << "it survives the jump";
    EXPECT_GT(world.Vehicle().transform().Position().x, 100) << "and drives on";
}

TEST_P(VehicleDriveTest, ALevelLandingIsAllStartThenAllEndThenNone) {
    VehicleWorld world(GetParam());
    MessageLog<Messages::WheelsOffGroundMessage> states(world.Manager());
    // Dropped level from a metre and a half: all four wheels land in the same physics step.
    world.Place({0, 1.5f, 0});
    world.StartRun();
    world.Seconds(3);
    std::vector<W> seen;
    for (auto& message : states.seen) seen.push_back(message.messageType);
    // Compares the whole log, so an extra or repeated state fails the test too. A landing on fewer
    // than four wheels at once would add other states.
    EXPECT_EQ(seen, (std::vector<W>{W::AllStart, W::AllEnd, W::None}));
}

TEST_P(VehicleDriveTest, RidingOnTwoWheelsPublishesTheSideStates) {
    struct Case {
        float roll;  // degrees about the forward axis at the start
        W ride[4];
    };
    // Tipped onto the wheels of one side, the others hang in the air until it falls back.
    const Case cases[] = {{-35, {W::RightStart, W::RightEnd, W::AllEnd, W::None}},
                          {35, {W::LeftStart, W::LeftEnd, W::AllEnd, W::None}}};
    // A roll of -35 degrees lifts the right wheels and +35 the left ones, so the two cases mirror
    // each other.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.roll);
        VehicleWorld world(GetParam());
        world.Place({0, 0.6f, 0}, {0, 0, test.roll});
        MessageLog<Messages::WheelsOffGroundMessage> states(world.Manager());
        world.StartRun();
        world.Seconds(4);
        std::vector<W> seen;
        for (auto& body : states.seen) seen.push_back(body.messageType);
        // Looks for the four states as an unbroken run. Other states may come before or after it,
        // but none in between.
        EXPECT_NE(std::search(seen.begin(), seen.end(), std::begin(test.ride), std::end(test.ride)),
                  seen.end())
            << "states seen: " << ::testing::PrintToString(seen);
    }
}

TEST(VehicleDeterminismTest, TheSameSeedAndInputsGiveTheSamePositionsAfter30Seconds) {
    auto drive = [](uint64_t seed) {
        VehicleWorld world("Buggy", seed);
        world.Place({0, 0.3f, 0}, {0, 180, 0});
        world.StartRun();
        for (int second = 0; second < 30; ++second) {
            // The script repeats every 6 s: two seconds straight, one of left, one released, one
            // of right, one released. In 30 s it runs five times.
            if (second % 6 == 2) world.Press(ButtonType::Left);
            if (second % 6 == 3) world.Press(ButtonType::LeftRelease);
            if (second % 6 == 4) world.Press(ButtonType::Right);
            if (second % 6 == 5) world.Press(ButtonType::RightRelease);
            world.Seconds(1);
        }
        return std::make_pair(world.Vehicle().transform().Position(), world.Vehicle().transform().Rotation());
    };
    auto first = drive(7);
    auto second = drive(7);
    // Exact equality with no tolerance, because a tiny difference in one step would grow over 30 s
    // of driving.
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    // Two vehicles that never moved would also match, so the distance from the origin has to show
    // a real drive.
    EXPECT_GT(glm::length(first.first), 100) << "it really drove";
}

}  // namespace
}  // namespace Kestrane

#include "vehicle/Booster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "support/VehicleWorld.h"
#include "vehicle/TrickBoosters.h"
#include "vehicle/VehicleBody.h"

namespace Kestrane {
namespace {

using Kind = Common::TrickBoosterType;
using Testing::VehicleWorld;

/// The smallest signed difference between two angles, degrees.
float TurnedBy(float from, float to) {
    return std::remainder(to - from, 360.0f);
}

TEST(HandbrakeTest, TheWaitingCarHoldsItsDrivenWheelsUntilTheStart) {
    VehicleWorld world("Buggy");
    world.Place({0, 0.3f, 0});  // one frame, too short for a physics step
    const auto& wheels = world.Controller().Wheels();
    for (const auto& wheel : wheels) {
        EXPECT_EQ(wheel->BrakeTorque(), world.Controller().HandbrakeFroce()) << "every wheel at first";
        EXPECT_NEAR(wheel->MotorTorque(), 0, 0.001f);
    }
    world.Frames(2);
    EXPECT_EQ(wheels.back()->BrakeTorque(), world.Controller().HandbrakeFroce());
    EXPECT_EQ(wheels.front()->BrakeTorque(), 0) << "from the first step on the steering wheels roll free";
    world.StartRun();
    world.Seconds(0.5f);
    EXPECT_EQ(wheels.back()->BrakeTorque(), 0);
    EXPECT_GT(wheels.back()->MotorTorque(), 0);
}

/// The buggy dropped from 18 m during a run (under its height limit of 20 m), level, heading +z:
/// about 1.9 s in the air.
class AirborneTest : public ::testing::Test {
protected:
    AirborneTest() : world("Buggy") {
        world.StartRun();
        world.Place({0, 18, 0});
        world.Seconds(0.5f);
    }
    glm::vec3 Euler() { return world.Vehicle().transform().EulerAngles(); }
    glm::vec3 AxleMiddle(size_t first) {
        const auto& wheels = world.Controller().Wheels();
        return (wheels[first]->transform().Position() + wheels[first + 1]->transform().Position()) * 0.5f;
    }
    VehicleWorld world;
};

TEST_F(AirborneTest, StraightFlipsTheCarForwardOnTheRightButtonAndBackOnTheLeft) {
    ASSERT_EQ(world.Controller().wheelsOffGroundState, Common::WheelOffGround::AllStart);
    auto* body = world.Vehicle().GetComponent<Engine::Rigidbody>();
    world.Hold(ButtonEventTrigger::ButtonType::Right);
    world.Seconds(0.4f);
    EXPECT_LT(world.Vehicle().transform().Forward().y, -0.2f) << "the nose dips";
    EXPECT_GT(body->AngularVelocity().x, 1) << "pitching forward, about its right";
    EXPECT_LT(std::abs(body->AngularVelocity().z), 0.1f) << "no roll";
    world.LetGo(ButtonEventTrigger::ButtonType::Right);
    world.Hold(ButtonEventTrigger::ButtonType::Left);
    world.Seconds(0.8f);
    EXPECT_LT(body->AngularVelocity().x, -1) << "the left button pitches the nose up";
}

TEST_F(AirborneTest, FrontTurnsTheWholeCarFlatAboutItsCentre) {
    world.Controller().trickBoosterType = Kind::Front;
    auto* chassis = world.Vehicle().GetComponent<Engine::Rigidbody>();
    const float heading = Euler().y;
    const glm::vec3 nose = AxleMiddle(0), tail = AxleMiddle(2), center = chassis->WorldCenterOfMass();
    const glm::vec3 fall = chassis->Velocity();
    world.Hold(ButtonEventTrigger::ButtonType::Left);
    world.Seconds(0.5f);
    EXPECT_LT(TurnedBy(heading, Euler().y), -25) << "turned left";
    EXPECT_GT(world.Vehicle().transform().Up().y, 0.95f) << "and stays flat";
    // Level distances moved, against a fall that moves nothing sideways.
    auto level = [&](glm::vec3 from, glm::vec3 to) {
        glm::vec3 moved = to - from - fall * 0.5f;
        return std::hypot(moved.x, moved.z);
    };
    const float noseMoved = level(nose, AxleMiddle(0));
    const float tailMoved = level(tail, AxleMiddle(2));
    const float centerMoved = level(center, chassis->WorldCenterOfMass());
    std::printf(
        "[ tuning ] Front kind, 0.5 s of the left button: turned %.0f deg, nose moved %.2f m, tail %.2f m, "
        "centre %.2f m\n",
        TurnedBy(heading, Euler().y), noseMoved, tailMoved, centerMoved);
    EXPECT_LT(centerMoved, 0.25f * std::min(noseMoved, tailMoved)) << "it turns about its middle";
}

// The truck carries the Front kind. Its parts hang on joints above and below its chassis; turned as
// one piece, it turns whole and stays flat through a long fall.
TEST(FrontTurnTest, TheTruckTurnsInTheAirWithEveryPartAndStaysFlat) {
    VehicleWorld world("Truck");
    world.StartRun();
    world.Place({0, 18, 0});
    world.Seconds(0.2f);
    ASSERT_EQ(world.Controller().wheelsOffGroundState, Common::WheelOffGround::AllStart);
    world.Hold(ButtonEventTrigger::ButtonType::Left);
    float turned = 0, lowestUp = 1, last = world.Yaw(), fastest = 0;
    int frames = 0;
    for (; frames < 80; ++frames) {  // 1.5 s of the fall: still well above the ground
        world.Frames(1);
        turned += TurnedBy(last, world.Yaw());
        last = world.Yaw();
        lowestUp = std::min(lowestUp, world.Vehicle().transform().Up().y);
        fastest = std::max(fastest,
                           std::abs(world.Vehicle().GetComponent<Engine::Rigidbody>()->AngularVelocity().y));
    }
    const auto* body = world.Vehicle().GetComponentInChildren<VehicleBody>();
    std::printf(
        "[ tuning ] Truck, Front kind through a fall from 18 m: turned %.0f deg in %.2f s, at up to %.1f "
        "rad/s, "
        "lowest up %.2f\n",
        turned, frames * VehicleWorld::FrameSeconds, fastest, lowestUp);
    EXPECT_LT(fastest, Vehicle::FrontMaxSpin + 0.3f) << "no faster than its joints hold";
    EXPECT_LT(turned, -100) << "turning left ever faster as it falls faster";
    EXPECT_GT(lowestUp, 0.95f) << "flat all the way round";
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->removedBodyParts.empty()) << "no joint gave";
    EXPECT_EQ(world.Controller().wheelsOffGroundState, Common::WheelOffGround::AllStart)
        << "still in the air";
}

TEST(BoosterTest, ARampPushesTheCarFromAReservoirThatLeavingTheRampRefills) {
    VehicleWorld world("Buggy", 1, Engine::PlatformKind::Desktop);  // no auto-throttle: only the boost drives
    world.Place({0, 0.3f, 0});
    world.StartRun();
    world.Seconds(0.5f);
    Booster& booster = *world.Vehicle().GetComponent<Booster>();
    world.Publish<Messages::BoostMessage>(Common::BoostType::BoostEnd);
    EXPECT_FALSE(booster.Boosting);
    EXPECT_EQ(booster.Boost(), booster.MaxBoost()) << "an end while idle only refills";

    world.Publish<Messages::BoostMessage>(Common::BoostType::BoostStart);
    world.Seconds(2);
    EXPECT_TRUE(booster.Boosting);
    EXPECT_NEAR(booster.Boost(), 10 - 2 + 2 * 0.2f, 0.1f) << "drains a second a second, refills a fifth";
    EXPECT_GT(world.Controller().Speed(), 15) << "5000 N forward push on 1.5 t";
    world.Publish<Messages::BoostMessage>(Common::BoostType::BoostEnd);
    world.Frames(1);
    EXPECT_FALSE(booster.Boosting);
    EXPECT_EQ(booster.Boost(), booster.MaxBoost());
}

}  // namespace
}  // namespace Kestrane

#include "vehicle/Booster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "support/VehicleWorld.h"
#include "vehicle/TrickBoosters.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/VehiclePartCollision.h"

namespace Kestrane {
namespace {

using Kind = Common::TrickBoosterType;
using Testing::VehicleWorld;

/// The smallest signed difference between two angles, degrees.
float TurnedBy(float from, float to) {
    return std::remainder(to - from, 360.0f);
}

glm::vec3 Euler(VehicleWorld& world) {
    return world.Vehicle().transform().EulerAngles();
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

// The truck carries the Front kind. Thrown up from 12 m it flies some 2.6 s; its parts hang on
// joints above and below its chassis, its principal axes tilt with its nose. Held down for 2 s, a
// button turns it a whole turn about the vertical with every part on, its pitch and roll held where
// they were once the button took hold: tilted and spun freely, it would precess and roll over (and
// until the physics' sweeps of fast bodies met scenery only, its fenders tore off at 2.5 rad/s).
TEST(FrontTurnTest, TheTruckTurnsAWholeTurnInTheAirWithItsTiltHeldAndEveryPart) {
    struct Case {
        const char* attitude;
        glm::vec3 euler;  // degrees: nose down, heading, roll to the left
        float pitchRate;  // rad/s, nose down
        ButtonEventTrigger::ButtonType button;
    };
    const Case cases[] = {
        {"level", {0, 0, 0}, 0, ButtonEventTrigger::ButtonType::Left},
        {"nose up off a kicker, dipping", {-25, 40, 0}, 0.2f, ButtonEventTrigger::ButtonType::Right},
        {"rolled and nose down", {10, -70, 8}, 0, ButtonEventTrigger::ButtonType::Left},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.attitude);
        VehicleWorld world("Truck");
        world.StartRun();
        world.Place({0, 12, 0}, test.euler);
        auto* chassis = world.Vehicle().GetComponent<Engine::Rigidbody>();
        world.Frames(2);
        ASSERT_EQ(world.Controller().wheelsOffGroundState, Common::WheelOffGround::AllStart);
        // Thrown up and on, its nose pitching as the test says, every body with it.
        const glm::vec3 right = world.Vehicle().transform().Right();
        const glm::vec3 throwUp{0, 8, 6},
            spin = glm::normalize(glm::vec3(right.x, 0, right.z)) * test.pitchRate;
        const glm::vec3 center = chassis->WorldCenterOfMass();
        for (auto* part : world.Vehicle().GetComponentsInChildren<Engine::Rigidbody>()) {
            part->SetVelocity(throwUp + glm::cross(spin, part->WorldCenterOfMass() - center));
            part->SetAngularVelocity(spin);
        }
        world.Hold(test.button);
        constexpr int TakesHold = 6;  // frames: the button's press, the steering's first step
        glm::vec3 start(0.0f);
        float turned = 0, last = world.Yaw(), fastest = 0, rollOff = 0, pitchOff = 0;
        const int frames = 120;
        for (int frame = 1; frame <= frames; ++frame) {
            world.Frames(1);
            turned += TurnedBy(last, world.Yaw());
            last = world.Yaw();
            fastest = std::max(fastest, std::abs(chassis->AngularVelocity().y));
            const glm::vec3 now = Euler(world);
            if (frame <= TakesHold) {
                start = now;
                continue;
            }
            rollOff = std::max(rollOff, std::abs(TurnedBy(start.z, now.z)));
            pitchOff = std::max(pitchOff, std::abs(TurnedBy(start.x, now.x)));
        }
        const auto* body = world.Vehicle().GetComponentInChildren<VehicleBody>();
        std::printf(
            "[ tuning ] Truck, Front kind, %s: turned %.0f deg in %.1f s at up to %.2f rad/s, roll off by "
            "%.1f "
            "deg, pitch by %.1f deg\n",
            test.attitude, turned, frames * VehicleWorld::FrameSeconds, fastest, rollOff, pitchOff);
        const float way = test.button == ButtonEventTrigger::ButtonType::Left ? -1.0f : 1.0f;
        EXPECT_GT(way * turned, 313.2f) << "a whole turn, as the trick counts it";
        EXPECT_LT(fastest, Vehicle::FrontMaxSpin + 0.1f) << "no faster than the cap";
        EXPECT_LT(rollOff, 3) << "the roll held";
        // Within each step the physics' own spin of a tilted body moves its nose a little; at the
        // cap of 4 rad/s that adds up to some 6 degrees over 2 s with the nose 25 degrees up.
        EXPECT_LT(pitchOff, 7) << "the pitch held";
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->removedBodyParts.empty()) << "no joint gave";
        EXPECT_EQ(world.Controller().wheelsOffGroundState, Common::WheelOffGround::AllStart)
            << "still in the air";
    }
}

// The car keeps its list of bodies from step to step: a part torn off in the turn leaves it at
// once and flies on by itself, and one switched off is left alone while it is off.
TEST(FrontTurnTest, APartTornOffOrSwitchedOffInTheTurnNoLongerTurnsWithTheCar) {
    VehicleWorld world("Truck");
    world.StartRun();
    world.Place({0, 14, 0});
    world.Frames(2);
    ASSERT_EQ(world.Controller().wheelsOffGroundState, Common::WheelOffGround::AllStart);
    world.Hold(ButtonEventTrigger::ButtonType::Left);
    world.Frames(10);
    auto* chassis = world.Vehicle().GetComponent<Engine::Rigidbody>();
    auto parts = world.Vehicle().GetComponentsInChildren<Vehicle::VehiclePartCollision>();
    ASSERT_GE(parts.size(), 2u);
    auto spinOf = [](const Vehicle::VehiclePartCollision& part) {
        return part.gameObject().GetComponent<Engine::Rigidbody>()->AngularVelocity();
    };
    auto turnsWithTheCar = [&](const Vehicle::VehiclePartCollision& part) {
        return glm::length(spinOf(part) - chassis->AngularVelocity()) < 0.05f;
    };
    ASSERT_TRUE(turnsWithTheCar(*parts[0]) && turnsWithTheCar(*parts[1])) << "every part turns as one piece";
    Engine::Rigidbody* switchedOff = parts[1]->gameObject().GetComponent<Engine::Rigidbody>();
    switchedOff->SetAngularVelocity({0, 0, 0});
    parts[1]->gameObject().SetActive(false);
    auto apart = [&] {
        return glm::distance(parts[0]->transform().Position(), chassis->transform().Position());
    };
    const float before = apart();
    parts[0]->KillPart(false, false, false);
    world.Frames(10);
    // Turned with the car it would keep its place beside the chassis (within 0.1 m); flung, it flies off.
    EXPECT_GT(apart() - before, 0.5f) << "torn off: flying off by itself";
    EXPECT_EQ(switchedOff->AngularVelocity(), glm::vec3(0.0f)) << "switched off: not turned";
    parts[1]->gameObject().SetActive(true);
    world.Frames(3);
    EXPECT_TRUE(turnsWithTheCar(*parts[1])) << "switched on again: turning with the car";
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

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "support/MessageLog.h"
#include "support/VehicleWorld.h"
#include "vehicle/AntiRollBar.h"

namespace Kestrane {
namespace {

using Common::BodyPartKillType;
using W = Common::WheelOffGround;
using ::testing::Contains;
using Testing::MessageLog;
using ::testing::Not;
using Testing::VehicleWorld;
using Vehicle::AntiRollBar;

Engine::WheelCollider& Wheel(VehicleWorld& world, const char* name) {
    return *world.Vehicle().transform().Find(name)->gameObject().GetComponent<Engine::WheelCollider>();
}

TEST(VehicleWheelsTest, ATornOffWheelNeverCountsAsOffTheGround) {
    VehicleWorld world("Buggy");
    MessageLog<Messages::WheelsOffGroundMessage> states(world.Manager());
    world.Place({0, 1.5f, 0});  // in the air, then its front left wheel is torn off
    Wheel(world, "WheelFrontLeft").transform().SetParent(nullptr);
    states.seen.clear();
    world.Seconds(2);
    std::vector<W> seen;
    for (auto& body : states.seen) seen.push_back(body.messageType);
    EXPECT_THAT(seen, Not(Contains(W::AllStart)));
    EXPECT_THAT(seen, Not(Contains(W::LeftStart)));
    EXPECT_THAT(seen, Not(Contains(W::FrontStart)));
    EXPECT_THAT(seen, Contains(W::RightStart)) << "the three others in the air: the right side is off";
}

TEST(VehicleWheelsTest, FewerThanTwoAxlesAskForTheVehiclesDeathEveryStep) {
    struct Case {
        const char* what;
        size_t axlesKept;
        bool tearOffRearWheels;
        bool asksForDeath;
    };
    const Case cases[] = {
        {"two axles", 2, false, false},
        {"one axle: front and rear are the same", 1, false, true},
        {"no axles", 0, false, true},
        {"the rear axle lost both wheels", 2, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        VehicleWorld world("Buggy");
        world.Place({0, 0.3f, 0});
        world.Seconds(1);
        auto& bar = *world.Vehicle().GetComponent<AntiRollBar>();
        bar.axles.resize(test.axlesKept);
        if (test.tearOffRearWheels) {
            Wheel(world, "WheelRearLeft").transform().SetParent(nullptr);
            Wheel(world, "WheelRearRight").transform().SetParent(nullptr);
        }
        MessageLog<Messages::BodyPartKillMessage> kills(world.Manager());
        world.Frames(6);  // five physics steps
        long forceKills = std::count(kills.seen.begin(), kills.seen.end(), BodyPartKillType::ForceKill);
        EXPECT_EQ(forceKills >= 5, test.asksForDeath) << forceKills;
        if (!test.asksForDeath) {
            EXPECT_EQ(forceKills, 0);
        }
        if (test.tearOffRearWheels) {
            EXPECT_FALSE(bar.axles[1].Alive);
        }
    }
}

TEST(VehicleWheelsTest, GripFollowsTheStiffnessCurvesAtTheCurrentSpeed) {
    VehicleWorld world("Buggy");
    world.Place({0, 0.3f, 0});
    world.StartRun();
    world.Seconds(4);
    auto& controller = world.Controller();
    auto& wheel = Wheel(world, "WheelRearRight");
    world.Frames(1);
    // The friction update follows the speed of the frame before its physics step.
    const float speed = controller.Speed();
    world.Frames(1);
    EXPECT_NEAR(wheel.forwardFriction.stiffness, controller.WheelForwardStiffness.Evaluate(speed), 0.02f);
    EXPECT_NEAR(wheel.sidewaysFriction.stiffness, controller.WheelSidewaysStiffness.Evaluate(speed), 0.02f);
    EXPECT_NE(controller.WheelForwardStiffness.Evaluate(0), controller.WheelForwardStiffness.Evaluate(speed))
        << "the template's curve changes with speed";
}

TEST(VehicleWheelsTest, IsGroundedIsAskedOnceAFrameAndHoldsWithoutWheels) {
    VehicleWorld world("Buggy");
    world.Place({0, 0.3f, 0});
    world.Seconds(1);
    auto& controller = world.Controller();
    EXPECT_TRUE(controller.IsGrounded());
    world.Vehicle().transform().SetPosition({0, 3, 0});  // lifted within the frame
    EXPECT_TRUE(controller.IsGrounded()) << "the frame's first answer";
    world.Frames(2);
    EXPECT_FALSE(controller.IsGrounded());
    for (const auto& wheel : controller.Wheels()) wheel->transform().SetParent(nullptr);
    world.Frames(1);
    EXPECT_TRUE(controller.IsGrounded()) << "no attached wheel is in the air";
}

TEST(VehicleWheelsTest, ADeadBatteryBrakesTheCarAndEndsItOnceItStands) {
    VehicleWorld world("Buggy");
    world.Place({0, 0.3f, 0});
    world.StartRun();
    world.Seconds(4);
    MessageLog<Messages::BodyPartKillMessage> kills(world.Manager());
    world.Publish<Messages::BodyPartKillMessage>(BodyPartKillType::BatteryDead);
    world.Frames(2);
    EXPECT_EQ(world.Controller().Throttle(), 0);
    EXPECT_TRUE(world.Controller().Handbrake());
    EXPECT_EQ(std::count(kills.seen.begin(), kills.seen.end(), BodyPartKillType::ForceKill), 0)
        << "still rolling";
    for (int frame = 0; frame < 20 * 60 && world.Manager().GameState() == GameManager::GameStates::Running;
         ++frame)
        world.Frames(1);
    EXPECT_EQ(world.Manager().GameState(), GameManager::GameStates::Dead) << "stopped with a dead battery";
    EXPECT_THAT(kills.seen, Contains(BodyPartKillType::ForceKill));
    EXPECT_LE(world.Controller().Speed(), 2.0f);
}

}  // namespace
}  // namespace Kestrane

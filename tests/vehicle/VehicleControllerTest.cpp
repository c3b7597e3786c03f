/*
 * Drives a car by setting input axes and publishing power-up messages, then compares the
 * controller's throttle, torque, steering, battery and distance with expected values. The fixture
 * places the car, starts the run and lets half a second pass, so the tests begin with a car
 * already under way. Changes to axes, level and boost carry over from one case to the next within
 * a test, which is why the cases set what they depend on and run frames before reading.
 */
#include <gtest/gtest.h>

#include "engine/physics/WheelCollider.h"
#include "support/VehicleWorld.h"

namespace Kestrane {
namespace {

using Testing::VehicleWorld;

/// The drive model on a desktop, where the throttle and the steering follow the input axes.
class VehicleControllerTest : public ::testing::Test {
protected:
    VehicleControllerTest() : world("Buggy", 1, Engine::PlatformKind::Desktop) {
        world.Place({0, 0.3f, 0});
        world.StartRun();
        world.Seconds(0.5f);
    }
    Vehicle::VehicleController& controller() { return world.Controller(); }
    /// The engine torque the curves give now, before the throttle's sign.
    float CurveTorque(int level, bool boost) {
        // Recomputes the torque from the controller's own curves and gearing, so retuning those
        // does not break the test. The level counts from 2 up and is then multiplied whole: level
        // 3 adds three times TorqueForLevel, level 1 adds nothing.
        float torque = controller()._motorTorqueRPM.Evaluate(controller().rpmToEngine()) *
                       controller().DifferentialGearing();
        if (level >= 2) torque += controller().TorqueForLevel * static_cast<float>(level);
        if (boost) torque += controller()._boostCurve.Evaluate(controller().Speed());
        return torque;
    }
    VehicleWorld world;
};

TEST_F(VehicleControllerTest, OnlyAFullThrottleDrivesAndTheTorqueAddsLevelAndBoost) {
    struct Case {
        float axis;
        int level;
        bool boost;
        int throttle;
    };
    const Case cases[] = {
        {0.9f, 1, false, 0},   {1.0f, 1, false, 1}, {1.0f, 3, false, 1},
        {-1.0f, 3, false, -1}, {1.0f, 1, true, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "axis " << test.axis << " level " << test.level << " boost " << test.boost);
        world.Manager().SessionStats.Level = test.level;
        // The boost is ended explicitly in the cases without it, since the car is the same one
        // throughout.
        world.Publish<Messages::PowerUpMessage>(Messages::PowerUpMessageBody(
            test.boost ? Common::PowerUpType::Boost : Common::PowerUpType::BoostEnd));
        world.runtime.Input().SetAnalogAxis("Vertical", test.axis);
        world.Frames(3);
        // The throttle is a switch, not a scale: an axis of 0.9 gives 0, and 1.0 gives 1.
        EXPECT_EQ(controller().Throttle(), test.throttle);
        EXPECT_EQ(controller().BoostSpeedEnabled(), test.boost);
        // The boost curve is read at the speed of the step, a frame before the speed read here.
        const float expected = CurveTorque(test.level, test.boost) * test.throttle;
        // One percent, but at least 1: an expected torque of 5000 may be off by 50, and an
        // expected 0 by 1.
        EXPECT_NEAR(controller().CurrentTorque(), expected, std::max(1.0f, std::abs(expected) * 0.01f));
        // Relies on the wheel list starting with a front wheel and ending with a rear one.
        const auto& rear = controller().Wheels().back();
        EXPECT_EQ(rear->MotorTorque(), controller().CurrentTorque()) << "the rear axle drives";
        EXPECT_EQ(controller().Wheels().front()->MotorTorque(), 0) << "the front axle only steers";
    }
}

TEST_F(VehicleControllerTest, TheTurnAxisSteersTheFrontWheelsFully) {
    // Past a small dead zone the axis gives full lock whatever its size: 0.05 is ignored, while
    // -0.2 already steers as far left as the angle allows.
    const std::pair<float, float> cases[] = {{0.05f, 0}, {0.5f, 1}, {-0.2f, -1}, {0, 0}};
    for (auto [axis, factor] : cases) {
        world.runtime.Input().SetAnalogAxis("Horizontal", axis);
        world.Frames(1);
        EXPECT_EQ(controller().Steering(), factor * controller().SteeringAngle()) << axis;
        EXPECT_EQ(controller().Wheels().front()->SteerAngle(), controller().Steering()) << axis;
        EXPECT_EQ(controller().Wheels().back()->SteerAngle(), 0) << "the rear wheels never steer";
    }
}

TEST_F(VehicleControllerTest, ABatteryPickupRefillsAndTheFirstFrameOnlySamplesThePosition) {
    EXPECT_EQ(controller().BatteryLifeCurrent, controller().BatteryLife()) << "refilled when the car started";
    // Lowered and then declared dead, so the refill has something to restore and the pickup has to
    // revive a dead battery, not just top up a low one.
    controller().BatteryLifeCurrent = 3;
    world.Publish<Messages::BodyPartKillMessage>(Common::BodyPartKillType::BatteryDead);
    world.Publish<Messages::PowerUpMessage>(Messages::PowerUpMessageBody(Common::PowerUpType::Battery));
    EXPECT_FALSE(controller().batteryDead);
    EXPECT_FALSE(controller().Handbrake());
    EXPECT_EQ(controller().BatteryLifeCurrent, controller().BatteryLife());

    world.Place({5, 1.3f, 5});  // a replacement vehicle, placed during the run: one frame, falling
    EXPECT_EQ(controller().Distance(), 0) << "its first frame only samples the position";
    // The stored position is what the next frame measures from. Left at the origin, it would add
    // about 7 m that the car never travelled.
    EXPECT_NE(controller().LastPosition(), glm::vec3(0.0f));
    world.Frames(1);
    EXPECT_GT(controller().Distance(), 0);
}

}  // namespace
}  // namespace Kestrane

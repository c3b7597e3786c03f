/*
 * Runs a complete car in a simulated world and checks what its wheels cause: off-ground states,
 * requests for its death, grip, braking and the pose of the wheel models. Each test builds its own
 * VehicleWorld, places the car, lets time pass and then reads components or a MessageLog. Time
 * moves only inside Place(), Frames() and Seconds(), so a change made between two such calls takes
 * effect in the simulation with the next one. A log records from its construction on, so the point
 * where it is created decides which messages count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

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

// Searches below the vehicle and dereferences both results unchecked, so the name has to be that
// of a wheel that is still attached.
Engine::WheelCollider& Wheel(VehicleWorld& world, const char* name) {
    return *world.Vehicle().transform().Find(name)->gameObject().GetComponent<Engine::WheelCollider>();
}

TEST(VehicleWheelsTest, ATornOffWheelNeverCountsAsOffTheGround) {
    VehicleWorld world("Buggy");
    MessageLog<Messages::WheelsOffGroundMessage> states(world.Manager());
    world.Place({0, 1.5f, 0});  // in the air, then its front left wheel is torn off
    Wheel(world, "WheelFrontLeft").transform().SetParent(nullptr);
    // Place() already ran a frame with four attached wheels in the air. Its states are dropped, as
    // an AllStart from then would fail the check below.
    states.seen.clear();
    world.Seconds(2);
    std::vector<W> seen;
    for (auto& body : states.seen) seen.push_back(body.messageType);
    // The missing wheel has to count as not off: front left false and the other three true gives
    // RightStart. Counted as off, it would make all four true and give AllStart.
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
        // Cutting the list keeps the front: a size of 1 leaves only axles[0], while 2 leaves both
        // axles in place.
        bar.axles.resize(test.axlesKept);
        if (test.tearOffRearWheels) {
            Wheel(world, "WheelRearLeft").transform().SetParent(nullptr);
            Wheel(world, "WheelRearRight").transform().SetParent(nullptr);
        }
        // Created after the car has settled and been altered, so that only requests from the
        // frames below are counted.
        MessageLog<Messages::BodyPartKillMessage> kills(world.Manager());
        world.Frames(6);  // five physics steps
        long forceKills = std::count(kills.seen.begin(), kills.seen.end(), BodyPartKillType::ForceKill);
        // Six frames of 1/60 s make 0.1 s, or five steps of 0.02 s, so one request per step gives
        // at least five.
        EXPECT_EQ(forceKills >= 5, test.asksForDeath) << forceKills;
        // The comparison above would also accept one to four requests from a healthy car, so here
        // a single one fails.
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
    // With a flat curve the two checks above would pass whatever speed was used, so the curve has
    // to differ between standing and driving.
    EXPECT_NE(controller.WheelForwardStiffness.Evaluate(0), controller.WheelForwardStiffness.Evaluate(speed))
        << "the template's curve changes with speed";
}

TEST(VehicleWheelsTest, IsGroundedIsAskedOnceAFrameAndHoldsWithoutWheels) {
    VehicleWorld world("Buggy");
    world.Place({0, 0.3f, 0});
    world.Seconds(1);
    auto& controller = world.Controller();
    EXPECT_TRUE(controller.IsGrounded());
    // No frame runs between the move and the next question, so the answer has to be the one
    // already given in this frame.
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
    // The log also holds the BatteryDead message published above, hence the count by type instead
    // of a check for an empty log.
    EXPECT_EQ(std::count(kills.seen.begin(), kills.seen.end(), BodyPartKillType::ForceKill), 0)
        << "still rolling";
    // Ends as soon as the state leaves Running. The limit of 1200 frames, 20 simulated seconds,
    // turns a car that never stops into a failed check instead of an endless loop.
    for (int frame = 0; frame < 20 * 60 && world.Manager().GameState() == GameManager::GameStates::Running;
         ++frame)
        world.Frames(1);
    EXPECT_EQ(world.Manager().GameState(), GameManager::GameStates::Dead) << "stopped with a dead battery";
    EXPECT_THAT(kills.seen, Contains(BodyPartKillType::ForceKill));
    EXPECT_LE(world.Controller().Speed(), 2.0f);
}

}  // namespace
}  // namespace Kestrane

namespace Kestrane {
namespace {

/// The model's pose in its wheel object's frame.
glm::quat ModelInWheelFrame(Engine::WheelCollider& wheel) {
    // Multiplying by the inverse of the parent's rotation cancels the turn of the car itself,
    // leaving only what steering and rolling add.
    return glm::inverse(wheel.transform().Rotation()) * wheel.transform().GetChild(0).Rotation();
}

/// Degrees the model's axle is turned about the wheel's vertical axis, positive to the right.
float ModelSteer(Engine::WheelCollider& wheel) {
    // Rolling turns the model about this very axis and leaves it in place, so only steering shows.
    // A turn of 20 degrees to the right gives about (0.94, 0, -0.34), and atan2(0.34, 0.94) is 20
    // degrees again.
    const glm::vec3 axle = ModelInWheelFrame(wheel) * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(-axle.z, axle.x));
}

TEST(VehicleWheelsTest, TheWheelModelsRollWithTheirWheelsAndTheFrontOnesSteer) {
    VehicleWorld world("Buggy");
    world.Place({0, 0.3f, 0});
    world.StartRun();
    world.Seconds(2);
    const char* names[] = {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Engine::WheelCollider& wheel = Wheel(world, name);
        EXPECT_NEAR(ModelSteer(wheel), 0, 0.5f) << "straight ahead";
        // Frames of 1/60 s hold one physics step of 0.02 s or none: wait for the next step.
        const glm::vec3 before = ModelInWheelFrame(wheel) * glm::vec3(0, 0, 1);
        glm::vec3 after = before;
        // The compared direction is at right angles to the axle, so it moves as the wheel rolls.
        // The loop ends at the first frame that changed it, so that the angle covers a single
        // physics step.
        for (int frame = 0; frame < 3 && glm::dot(before, after) > 0.999999f; ++frame) {
            world.Frames(1);
            after = ModelInWheelFrame(wheel) * glm::vec3(0, 0, 1);
        }
        // Rounding can push the dot product just past 1, where acos gives NaN. The result has no
        // sign, so the forward direction is checked separately through AngularVelocity().
        const float rolled = std::acos(std::clamp(glm::dot(before, after), -1.0f, 1.0f));
        // Radians turned in one step: 10 rad/s over 0.02 s gives 0.2, with 0.03 of tolerance
        // below.
        const float expected = wheel.AngularVelocity() * world.runtime.Time().FixedDeltaTime();
        EXPECT_GT(wheel.AngularVelocity(), 10) << "rolling forward";
        EXPECT_NEAR(rolled, expected, 0.15f * expected) << "about its axle, as fast as the wheel";
        glm::vec3 centre;
        glm::quat unused;
        wheel.GetWorldPose(centre, unused);
        EXPECT_LT(glm::distance(wheel.transform().GetChild(0).Position(), centre), 1e-4f);
    }

    world.Press(Common::ButtonType::Right);
    world.Seconds(0.3f);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Engine::WheelCollider& wheel = Wheel(world, name);
        const bool front = std::string(name).starts_with("WheelFront");
        EXPECT_NEAR(ModelSteer(wheel), front ? wheel.SteerAngle() : 0, 0.5f);
        if (front) {
            // Without this, a model and a collider that both stayed at 0 would pass the comparison
            // above.
            EXPECT_GT(wheel.SteerAngle(), 10) << "steering right";
        }
    }
}

}  // namespace
}  // namespace Kestrane

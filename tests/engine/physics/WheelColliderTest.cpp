/*
 * Drives a four-wheeled test car through settling, braking, spinning, sliding, cornering, parking
 * and sleeping, and compares what the wheels report with values worked out from simple mechanics.
 * A test usually makes the ground, then the car, simulates long enough for the suspension to
 * settle, applies a velocity, torque, brake or steering angle, simulates again and reads the
 * wheels and the body. Tests that go through several cases, and the helpers that return one
 * measurement, build a separate WheelTestWorld for each run so that no state carries over. The
 * last test loads its vehicle from JSON instead.
 */
#include "engine/physics/WheelCollider.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/gtc/constants.hpp>
#include <memory>

#include "engine/core/SceneData.h"
#include "engine/physics/PhysicsComponents.h"

#include "tests/engine/physics/WheelTestVehicle.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

using Testing::WheelTestWorld;
constexpr float G = WheelTestWorld::Gravity;
constexpr float R = WheelTestWorld::Radius;

// Turns per minute of a wheel that rolls without slip: speed over circumference gives turns per
// second, times 60. With a radius of 0.5, for example, 10 m/s is 10 / 3.14 = 3.18 turns per
// second, or about 191 rpm.
float FreeRollingRpm(float speed) {
    return speed / (2.0f * glm::pi<float>() * R) * 60.0f;
}

// The fixture is itself a world, so a test can call MakeGround, MakeCar and Simulate directly and
// use wheels, body and car as its own members. A local variable named world is a separate
// simulation beside it.
class WheelColliderTest : public ::testing::Test, public WheelTestWorld {};

// The ride height must follow the target position alone: tripling the spring rate from 20000 to
// 60000 may not change it, and the wheel forces together must still equal the car's weight.
TEST_F(WheelColliderTest, SettlesAtTheTargetPositionCarryingTheWeightWhateverTheSpringRate) {
    for (float target : {0.3f, 0.7f}) {
        for (float spring : {20000.0f, 60000.0f}) {
            SCOPED_TRACE(testing::Message() << "target " << target << ", spring " << spring);
            WheelTestWorld world;
            world.MakeGround();
            world.MakeCar(
                [&](WheelCollider& wheel) {
                    wheel.suspensionSpring.targetPosition = target;
                    wheel.suspensionSpring.spring = spring;
                },
                glm::vec3(0.0f, 0.0f, 0.4f));
            world.Simulate(3.0f);
            float load = 0.0f;
            for (WheelCollider* wheel : world.wheels) {
                ASSERT_TRUE(wheel->IsGrounded());
                // Travel is 1 when the wheel hangs fully extended, so a target of 0.3 leaves it at
                // 0.7 and a target of 0.7 at 0.3.
                EXPECT_NEAR(Travel(*wheel), 1.0f - target, 0.01f) << wheel->gameObject().Name();
                const WheelHit hit = Hit(*wheel);
                load += hit.force;
                EXPECT_LT(std::fabs(hit.forwardSlip), 0.01f);
                EXPECT_LT(std::fabs(hit.sidewaysSlip), 0.01f);
            }
            EXPECT_NEAR(load, Mass * G, 0.01f * Mass * G);
            // The centre of mass sits forward, so the front wheels carry more.
            EXPECT_GT(world.wheels[FrontLeft]->SprungMass(), world.wheels[RearLeft]->SprungMass());
        }
    }
}

TEST_F(WheelColliderTest, ADropLandsOnTheSpringsAndSettlesWithoutBouncingAway) {
    MakeGround();
    MakeCar({}, glm::vec3(0.0f), 3.0f);
    float highestAfterLanding = 0.0f;
    // Waits for the first contact, so that the height of the drop itself does not count as a
    // bounce.
    SimulateUntil([&] { return wheels[FrontLeft]->IsGrounded(); }, 2.0f);
    // Advances one Step at a time, because a longer Simulate call would hide the peak between its
    // start and end.
    for (int frame = 0; frame < 150; ++frame) {
        Simulate(Step);
        highestAfterLanding = std::max(highestAfterLanding, car->transform().Position().y);
    }
    EXPECT_LT(highestAfterLanding, 1.0f);  // it does not bounce back up
    for (WheelCollider* wheel : wheels) {
        EXPECT_TRUE(wheel->IsGrounded());
        EXPECT_NEAR(Travel(*wheel), 0.5f, 0.02f) << wheel->gameObject().Name();
    }
}

TEST_F(WheelColliderTest, ReportsTheContactUnderTheWheelAndPosesTheModelOnIt) {
    MakeGround();
    MakeCar();
    wheels[FrontLeft]->SetSteerAngle(20.0f);
    Simulate(2.0f);
    const WheelHit hit = Hit(*wheels[FrontLeft]);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // Two unit vectors have a dot product of 1 only when they point the same way. Positive
    // steering turns the wheel toward +x: at 20 degrees its forward direction is (0.342, 0,
    // 0.940).
    EXPECT_NEAR(
        glm::dot(hit.forwardDir, glm::vec3(std::sin(glm::radians(20.0f)), 0, std::cos(glm::radians(20.0f)))),
        1.0f, 1e-3f);
    // Pins the handedness of the contact frame: sideways is normal x forward, here (0.940, 0,
    // -0.342), which is why its x must exceed 0.9 below.
    EXPECT_NEAR(glm::dot(glm::cross(hit.normal, hit.forwardDir), hit.sidewaysDir), 1.0f, 1e-4f);
    EXPECT_GT(hit.sidewaysDir.x, 0.9f);  // toward the car's right
    EXPECT_NE(hit.collider.Get(), nullptr);

    glm::vec3 position;
    glm::quat rotation;
    wheels[FrontLeft]->GetWorldPose(position, rotation);
    EXPECT_NEAR(position.y, R, 2e-3f);  // the wheel's centre stands one radius above the ground
    // The wheel's rotation about its own axle leaves the axle direction unchanged, so this checks
    // the steering whatever angle the wheel has rolled to.
    const glm::vec3 axle = rotation * glm::vec3(1, 0, 0);
    EXPECT_NEAR(axle.x, std::cos(glm::radians(20.0f)), 1e-3f);
}

TEST_F(WheelColliderTest, FreeRollingWheelsTurnAtTheSpeedOfTheGround) {
    for (float speed : {10.0f, 20.0f}) {
        SCOPED_TRACE(testing::Message() << speed << " m/s");
        WheelTestWorld world;
        world.MakeGround();
        world.MakeCar();
        world.Simulate(1.0f);
        world.body->SetVelocity(glm::vec3(0.0f, 0.0f, speed));
        world.Simulate(1.0f);
        // Taken from the speed the car has now, not the one it was given, since spinning up the
        // wheels may cost it some speed.
        const float expected = FreeRollingRpm(world.ForwardSpeed());
        for (WheelCollider* wheel : world.wheels) {
            EXPECT_NEAR(wheel->Rpm(), expected, 0.01f * expected) << wheel->gameObject().Name();
            EXPECT_LT(std::fabs(Hit(*wheel).forwardSlip), 0.02f);
        }
    }
}

// Slip is positive under braking and close to 1 for a locked wheel. The car must slow at the grip
// of a sliding tyre, come to rest, and then report almost no slip although the brake is still on.
TEST_F(WheelColliderTest, HardBrakingLocksTheWheelsAndSlidesToAStandstillAtTheAsymptoteGrip) {
    MakeGround();
    MakeCar();
    Simulate(1.0f);
    body->SetVelocity(glm::vec3(0.0f, 0.0f, 25.0f));
    Simulate(1.0f);  // the wheels spin up to rolling
    const float before = ForwardSpeed();
    SetBrake(5000.0f);
    Simulate(0.2f);
    for (WheelCollider* wheel : wheels) {
        EXPECT_EQ(wheel->Rpm(), 0.0f) << wheel->gameObject().Name();
        const float slip = Hit(*wheel).forwardSlip;
        EXPECT_GE(slip, 0.94f);
        EXPECT_LE(slip, 1.0f);
    }
    Simulate(1.0f);
    // The car has braked for 0.2 s and then 1 s since the first reading, hence 1.2.
    const float deceleration = (before - ForwardSpeed()) / 1.2f;
    // Locked tyres slide on the curve's asymptote: 0.5 of the load.
    EXPECT_NEAR(deceleration, 0.5f * G, 0.05f * G);

    // Taking G as 9.81, 25 m/s at about 4.9 m/s² needs some 5.1 s, of which 1.2 have passed, so
    // the 6 s limit leaves about 2 s to spare.
    const float stopping = SimulateUntil([&] { return ForwardSpeed() < 0.01f; }, 6.0f);
    EXPECT_LT(stopping, 6.0f);
    Simulate(1.0f);
    for (WheelCollider* wheel : wheels) {
        EXPECT_LT(std::fabs(Hit(*wheel).forwardSlip), 0.1f) << wheel->gameObject().Name();
        EXPECT_LT(std::fabs(Hit(*wheel).sidewaysSlip), 0.1f);
    }
}

TEST_F(WheelColliderTest, ALaunchWithTooMuchTorqueSpinsTheDrivenWheels) {
    MakeGround();
    MakeCar();
    Simulate(1.0f);
    wheels[RearLeft]->SetMotorTorque(4000.0f);
    wheels[RearRight]->SetMotorTorque(4000.0f);
    Simulate(0.3f);
    for (WheelCollider* wheel : {wheels[RearLeft], wheels[RearRight]}) {
        // Drive slip has the opposite sign to brake slip: the tread runs backward faster than the
        // car moves forward.
        EXPECT_LT(Hit(*wheel).forwardSlip, -0.9f);
        EXPECT_GT(wheel->Rpm(), FreeRollingRpm(ForwardSpeed()));
    }
    EXPECT_GT(ForwardSpeed(), 0.5f);
    // The front wheels are dragged along and roll.
    EXPECT_NEAR(wheels[FrontLeft]->Rpm(), FreeRollingRpm(ForwardSpeed()),
                0.05f * FreeRollingRpm(ForwardSpeed()));
}

TEST_F(WheelColliderTest, ASideSlideSlipsAndSlowsAtTheSidewaysAsymptoteGrip) {
    MakeGround();
    MakeCar();
    Simulate(1.0f);
    body->SetVelocity(glm::vec3(6.0f, 0.0f, 0.0f));
    // Lets the slide establish itself before the speed is sampled.
    Simulate(0.1f);
    for (WheelCollider* wheel : wheels)
        EXPECT_GT(Hit(*wheel).sidewaysSlip, 0.55f) << wheel->gameObject().Name();
    const float before = body->Velocity().x;
    Simulate(0.3f);
    const float deceleration = (before - body->Velocity().x) / 0.3f;
    // Sideways the sliding grip is 0.75 of the load. Taking G as 9.81, the car loses about 0.4 x
    // 7.4 = 2.9 of its 6 m/s by the end, so it is still sliding throughout the measurement.
    EXPECT_NEAR(deceleration, 0.75f * G, 0.1f * 0.75f * G);
}

TEST_F(WheelColliderTest, ABrakedCarHoldsOnSlopesAndRollsDownOnceReleased) {
    struct Case {
        float grade;
        bool sideways;
    };
    const Case cases[] = {{0.05f, false}, {0.15f, false}, {0.30f, false},
                          {0.05f, true},  {0.15f, true},  {0.30f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grade " << c.grade << (c.sideways ? " sideways" : " fore-aft"));
        WheelTestWorld world;
        world.MakeGround(c.grade, c.sideways);
        world.MakeCar([](WheelCollider& wheel) { wheel.SetBrakeTorque(2000.0f); });
        world.Simulate(3.0f);
        // Taken after 3 s, so that settling on the springs is not mistaken for creeping; the next
        // 10 s may move the car by less than 1 cm.
        const glm::vec3 parked = world.car->transform().Position();
        world.Simulate(10.0f);
        EXPECT_LT(glm::distance(world.car->transform().Position(), parked), 0.01f);
        for (WheelCollider* wheel : world.wheels) EXPECT_LT(std::fabs(Hit(*wheel).forwardSlip), 0.1f);
        // A slope across the car gives it nothing to roll down along its forward axis, so only the
        // fore-aft cases go on to the release.
        if (c.sideways) continue;
        world.SetBrake(0.0f);
        world.Simulate(2.0f);
        // A loose lower bound: without losses, 2 s downhill would give roughly 2 x G x grade, four
        // times this value.
        EXPECT_GT(world.ForwardSpeed(), 0.5f * G * c.grade);  // downhill is +z
    }
}

// Distance the car covers from about 20 m/s to rest with the given substep counts. It begins above
// the threshold speed of 5 and ends below it, so both counts take part.
float StoppingDistance(int stepsBelow, int stepsAbove) {
    WheelTestWorld world;
    world.MakeGround();
    world.MakeCar(
        [&](WheelCollider& wheel) { wheel.ConfigureVehicleSubsteps(5.0f, stepsBelow, stepsAbove); });
    world.Simulate(1.0f);
    world.body->SetVelocity(glm::vec3(0.0f, 0.0f, 20.0f));
    world.Simulate(1.0f);
    const float start = world.car->transform().Position().z;
    world.SetBrake(1500.0f);  // short of locking: the tyres work near their peak
    world.SimulateUntil([&] { return world.ForwardSpeed() < 0.05f; }, 10.0f);
    return world.car->transform().Position().z - start;
}

TEST_F(WheelColliderTest, StoppingDistanceBarelyDependsOnTheSubsteps) {
    const float coarse = StoppingDistance(3, 1);
    const float fine = StoppingDistance(12, 15);
    // Keeps the comparison below from passing on two runs that hardly moved.
    EXPECT_GT(coarse, 10.0f);
    EXPECT_NEAR(coarse, fine, 0.05f * fine);
}

// Two worlds built and driven alike must agree to the last bit: the pairs are compared with plain
// equality and no tolerance, so anything carried over from the first run or left to chance would
// show.
TEST_F(WheelColliderTest, TheSameRunRepeatsExactly) {
    auto run = [] {
        WheelTestWorld world;
        world.MakeGround(0.1f);
        world.MakeCar();
        world.wheels[FrontLeft]->SetSteerAngle(15.0f);
        world.wheels[FrontRight]->SetSteerAngle(15.0f);
        world.wheels[RearLeft]->SetMotorTorque(300.0f);
        world.wheels[RearRight]->SetMotorTorque(300.0f);
        world.Simulate(3.0f);
        return std::make_pair(world.car->transform().Position(), world.wheels[RearLeft]->Rpm());
    };
    EXPECT_EQ(run(), run());
}

TEST_F(WheelColliderTest, InTheAirTheWheelSpinsByItsTorqueOverItsInertiaAndTheBrakeStopsIt) {
    MakeGround();
    // Started so high that it cannot land: the 1.2 s simulated here make a fall of only about 7 m.
    MakeCar({}, glm::vec3(0.0f), 200.0f);
    Simulate(0.2f);
    WheelCollider& wheel = *wheels[RearLeft];
    // Without damping, torque over inertia is the whole angular acceleration, which the expected
    // value below relies on.
    wheel.wheelDampingRate = 0.0f;
    WheelHit hit;
    EXPECT_FALSE(wheel.IsGrounded());
    EXPECT_FALSE(wheel.GetGroundHit(hit));
    EXPECT_FLOAT_EQ(Travel(wheel), 1.0f);
    EXPECT_FLOAT_EQ(wheel.Extension(), wheel.suspensionDistance);
    wheel.SetMotorTorque(100.0f);
    Simulate(0.5f);
    // With an inertia of 1, for example, a torque of 100 for 0.5 s gives 50 rad/s.
    EXPECT_NEAR(wheel.AngularVelocity(), 100.0f / wheel.Inertia() * 0.5f,
                0.02f * 100.0f / wheel.Inertia() * 0.5f);
    wheel.SetMotorTorque(0.0f);
    wheel.SetBrakeTorque(500.0f);
    Simulate(0.5f);
    // The brake's torque is five times the motor's, so it needs about 0.1 s of the 0.5 s. It must
    // then hold the wheel at exactly zero and not turn it backward.
    EXPECT_EQ(wheel.AngularVelocity(), 0.0f);
}

// Steers a car at 12 m/s into a turn and returns the height of its right axis, which is the sine
// of the lean: 0 when level, 0.005 at about 0.29 degrees.
float BodyRollInACorner(float forceAppPointDistance) {
    WheelTestWorld world;
    world.MakeGround();
    world.MakeCar([&](WheelCollider& wheel) { wheel.forceAppPointDistance = forceAppPointDistance; });
    world.Simulate(1.0f);
    world.body->SetVelocity(glm::vec3(0.0f, 0.0f, 12.0f));
    world.wheels[WheelTestWorld::FrontLeft]->SetSteerAngle(6.0f);
    world.wheels[WheelTestWorld::FrontRight]->SetSteerAngle(6.0f);
    world.Simulate(1.5f);
    // How far the body leans out of the turn: the tilt of its right axis.
    return std::fabs(world.car->transform().Right().y);
}

TEST_F(WheelColliderTest, ForcesAppliedHigherRollTheBodyLessInACorner) {
    const float low = BodyRollInACorner(0.0f);
    const float high = BodyRollInACorner(0.4f);
    // The car has to lean measurably first, or the ratio below would compare noise.
    EXPECT_GT(low, 0.005f);
    EXPECT_LT(high, 0.7f * low);
}

// A sleeping body is skipped until something wakes it, so letting go of the brake and adding
// torque must do that.
TEST_F(WheelColliderTest, ACarParkedLongEnoughToSleepDrivesOffWhenReleasedAndThrottled) {
    MakeGround();
    // Parked as the game parks a car: the handbrake on and a token motor torque.
    MakeCar([](WheelCollider& wheel) {
        wheel.SetMotorTorque(0.0001f);
        wheel.SetBrakeTorque(500.0f);
    });
    Simulate(5.0f);
    // The token torque must not keep the car awake; if it were not asleep here, the rest would not
    // test waking.
    ASSERT_TRUE(body->IsSleeping());
    const glm::vec3 parked = car->transform().Position();
    SetBrake(0.0f);
    wheels[RearLeft]->SetMotorTorque(500.0f);
    wheels[RearRight]->SetMotorTorque(500.0f);
    Simulate(1.0f);
    EXPECT_GT(glm::distance(car->transform().Position(), parked), 0.3f);
}

TEST_F(WheelColliderTest, ABrakedCarPushesTheBodyItStandsOnAndRidesAlongWithIt) {
    // A 4000 kg deck floating free of gravity, with the car parked on it.
    GameObject* deck = runtime.CreateGameObject("Deck");
    deck->transform().SetPosition(glm::vec3(0.0f, 0.25f, 0.0f));
    // The deck is 0.5 thick around y = 0.25, so its top is at 0.5, and the car below is started
    // higher to match.
    deck->AddComponent<BoxCollider>()->SetSize(glm::vec3(8.0f, 0.5f, 8.0f));
    Rigidbody* deckBody = deck->AddComponent<Rigidbody>();
    deckBody->SetMass(4000.0f);
    deckBody->SetUseGravity(false);
    MakeCar([](WheelCollider& wheel) { wheel.SetBrakeTorque(2000.0f); }, glm::vec3(0.0f), 1.12f);
    Simulate(1.0f);
    EXPECT_EQ(Hit(*wheels[FrontLeft]).collider.Get(), deck->GetComponent<BoxCollider>());
    // The car's weight pushes the deck: the two fall together at m g / (m + M).
    const float before = deckBody->Velocity().y;
    Simulate(1.0f);
    // The car's weight is the only outside force, and it moves both masses. A 1000 kg car would
    // give 0.2 G. Over exactly one second the change in speed equals the acceleration.
    EXPECT_NEAR(deckBody->Velocity().y - before, -G * Mass / (Mass + 4000.0f),
                0.05f * G * Mass / (Mass + 4000.0f));

    // Swept sideways, the braked car goes with the deck where it stands (the deck also tilts).
    deckBody->SetVelocity(deckBody->Velocity() + glm::vec3(2.0f, 0.0f, 0.0f));
    Simulate(1.0f);
    const glm::vec3 underTheCar = deckBody->GetPointVelocity(Hit(*wheels[FrontLeft]).point);
    EXPECT_GT(body->Velocity().x, 1.0f);
    // Compared at the contact point, because a turning deck moves at a different speed in each
    // place; its centre's velocity would not match.
    EXPECT_NEAR(body->GetPointVelocity(Hit(*wheels[FrontLeft]).point).x, underTheCar.x, 0.02f);
    for (WheelCollider* wheel : wheels) EXPECT_TRUE(wheel->IsGrounded());
}

TEST_F(WheelColliderTest, ADisabledOrDetachedWheelNeitherTouchesNorCarries) {
    MakeGround();
    MakeCar();
    Simulate(2.0f);
    WheelCollider& wheel = *wheels[FrontLeft];
    wheel.SetEnabled(false);
    Simulate(1.0f);
    EXPECT_FALSE(wheel.IsGrounded());
    EXPECT_TRUE(wheels[FrontRight]->IsGrounded());
    wheel.SetEnabled(true);
    Simulate(1.0f);
    // Grounded again before it is detached, so the last check can only fail to find ground because
    // of the detaching.
    EXPECT_TRUE(wheel.IsGrounded());
    // Without a parent, the wheel has no Rigidbody above it to carry.
    wheel.gameObject().transform().SetParent(nullptr);
    Simulate(0.5f);
    EXPECT_FALSE(wheel.IsGrounded());
}

TEST_F(WheelColliderTest, AWheelSwitchedOffOrOnUnderASleepingCarWakesIt) {
    MakeGround();
    MakeCar([](WheelCollider& wheel) {
        wheel.SetMotorTorque(0.0001f);
        wheel.SetBrakeTorque(500.0f);
    });
    SimulateUntil([&] { return body->IsSleeping(); }, 10.0f);
    ASSERT_TRUE(body->IsSleeping()) << "parked on four wheels";
    const float level = car->transform().Up().y;
    WheelCollider& wheel = *wheels[FrontLeft];
    wheel.SetEnabled(false);
    // Steps a little before waiting for sleep again; otherwise the wait could end at once on the
    // sleep from before the switch.
    Simulate(0.1f);
    SimulateUntil([&] { return body->IsSleeping(); }, 10.0f);
    ASSERT_TRUE(body->IsSleeping()) << "settled on three wheels";
    const float leaning = car->transform().Up().y;
    // Balanced on the diagonal, the car tips until the fourth wheel's spring lets go: about 0.35°.
    EXPECT_LT(leaning, level - 1e-5f) << "the corner without its wheel sinks";
    wheel.SetEnabled(true);
    Simulate(2.0f);
    EXPECT_TRUE(wheel.IsGrounded());
    EXPECT_GT(car->transform().Up().y, leaning) << "the wheel lifts its corner again: " << leaning;
}

TEST_F(WheelColliderTest, AWheelFromTheDataKeepsItsSettingsAndCarriesItsCopy) {
    const Engine::Testing::TempFolder temp("kestrane-wheel");
    const std::filesystem::path& folder = temp.Path();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader reads it.
    std::ofstream(folder / "buggy.json") << R"({"name": "Buggy", "position": [0, 0.62, 0],
        "components": [{"type": "Rigidbody", "mass": 1000}, {"type": "BoxCollider", "size": [1.8, 0.5, 4]}],
        "children": [{"name": "Wheel", "position": [0, -0.1, 0], "components": [{"type": "WheelCollider",
            "radius": 0.35, "mass": 15, "suspensionDistance": 0.25, "forceAppPointDistance": 0.1,
            "suspensionSpring": {"spring": 40000, "damper": 3000, "targetPosition": 0.4},
            "forwardFriction": {"extremumSlip": 0.3, "stiffness": 2},
            "sidewaysFriction": {"asymptoteValue": 0.6}}]}]})";
    // The JSON names its components by type, so the types are registered before the load.
    RegisterPhysicsComponents(runtime.Components());
    ASSERT_EQ(SceneData::LoadTemplates(runtime, folder), 1);

    const WheelCollider& loaded =
        *runtime.Templates().Get("Buggy")->GetComponentInChildren<WheelCollider>(true);
    EXPECT_FLOAT_EQ(loaded.mass, 15.0f);
    EXPECT_FLOAT_EQ(loaded.suspensionDistance, 0.25f);
    EXPECT_FLOAT_EQ(loaded.forceAppPointDistance, 0.1f);
    EXPECT_FLOAT_EQ(loaded.suspensionSpring.spring, 40000.0f);
    EXPECT_FLOAT_EQ(loaded.suspensionSpring.targetPosition, 0.4f);
    EXPECT_FLOAT_EQ(loaded.forwardFriction.extremumSlip, 0.3f);
    EXPECT_FLOAT_EQ(loaded.forwardFriction.extremumValue, 1.0f);  // left out: the default stays
    EXPECT_FLOAT_EQ(loaded.forwardFriction.stiffness, 2.0f);
    EXPECT_FLOAT_EQ(loaded.sidewaysFriction.asymptoteValue, 0.6f);
    EXPECT_FLOAT_EQ(loaded.sidewaysFriction.extremumSlip, 0.2f);

    MakeGround();
    GameObject* buggy = runtime.Instantiate(*runtime.Templates().Get("Buggy"));
    Simulate(1.0f);
    WheelCollider& wheel = *buggy->GetComponentInChildren<WheelCollider>();
    // The wheel is mounted at 0.62 - 0.1 = 0.52. Its radius of 0.35 and travel of 0.25 reach 0.60
    // down, so it finds the ground.
    EXPECT_TRUE(wheel.IsGrounded());
    // The wheel's own 15 kg is not part of the sprung mass.
    EXPECT_NEAR(wheel.SprungMass(), 1000.0f, 1e-2f);  // one wheel carries it all
    EXPECT_FALSE(loaded.IsGrounded());                // the template never runs
}

}  // namespace
}  // namespace Engine

#include "vehicle/TrickBoosters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <optional>

#include "tests/support/VectorExpectations.h"

namespace Kestrane::Vehicle {
namespace {

using Kind = Common::TrickBoosterType;
using Engine::Testing::ExpectNear;

/// Level, heading +z, at (10, 5, 20); k = 40 km/h × 150.
AirborneFrame Level() {
    AirborneFrame frame;
    frame.position = {10, 5, 20};
    return frame;
}
constexpr float K = 40 * 150;
const glm::vec3 Up{0, 1, 0};
const glm::vec3 Forward{0, 0, 1};
const glm::vec3 Left{-1, 0, 0};

TEST(TrickBoostersTest, EachKindPushesWhereItsButtonSays) {
    struct Case {
        Kind kind;
        float steering;
        std::vector<PointForce> expected;
    };
    const glm::vec3 p = Level().position;
    const Case cases[] = {
        // Steering right at 40 km/h: 3000 N up at the tail and down at the nose, 6 m apart.
        {Kind::Straight, 18, {{Up * 3000.0f, p - Forward * 3.0f}, {-Up * 3000.0f, p + Forward * 3.0f}}},
        {Kind::Straight, -18, {{Up * 3000.0f, p + Forward * 3.0f}, {-Up * 3000.0f, p - Forward * 3.0f}}},
        {Kind::Sideways, -18, {{-Up * K, p + Left * 3.0f}}},
        {Kind::Sideways, 18, {{-Up * K, p - Left * 3.0f}}},
        {Kind::Rear, -18, {{-Up * K, p + Left * 3.0f}, {-Up * K, p + Forward * 3.0f}}},
        {Kind::Rear, 18, {{-Up * K, p - Left * 3.0f}, {-Up * K, p - Forward * 3.0f}}},
        {Kind::None, 18, {}},
        {Kind::Straight, 0.1f, {}},
        {Kind::Straight, -0.1f, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "kind " << static_cast<int>(test.kind) << " steering " << test.steering);
        auto forces = TrickBoosterForces(test.kind, test.steering, Level(), K);
        ASSERT_EQ(forces.size(), test.expected.size());
        for (size_t i = 0; i < forces.size(); ++i) {
            ExpectNear(forces[i].force, test.expected[i].force, 1e-2f);
            ExpectNear(forces[i].point, test.expected[i].point, 1e-4f);
        }
    }
}

TEST(TrickBoostersTest, FrontSpinsTheHeadingTowardTheButtonAndHoldsPitchAndRoll) {
    const float inertia = 6000;  // kg m² about the vertical through the centre of mass
    const float step = 0.02f;
    const float push = K * 0.5f * 13 / inertia * step;  // the pull of k/2 on the 13 m lever, one step
    EXPECT_TRUE(TrickBoosterForces(Kind::Front, 18, Level(), K).empty()) << "no forces on the chassis alone";
    // The nose 25 degrees up and turned 30 degrees right of +z, as a car leaves a kicker.
    const glm::vec3 forward = glm::normalize(glm::vec3(std::sin(0.52f), std::tan(0.44f), std::cos(0.52f)));
    const glm::vec3 levelRight = glm::normalize(glm::cross(Up, glm::vec3(forward.x, 0, forward.z)));
    struct Case {
        float steering;
        float heading, pitch, roll;  // the spin's rates before the step, rad/s
        float turned;                // the heading's rate after it
    };
    const Case cases[] = {
        {-18, 0, 0.3f, 0.5f, -push},                              // left turns the heading down
        {18, 0, -0.2f, -0.4f, push},                              // right turns it up
        {18, FrontMaxSpin, 0.1f, 0.2f, FrontMaxSpin},             // no faster than the cap
        {18, FrontMaxSpin - push / 2, 0, 0, FrontMaxSpin},        // up to it
        {-18, FrontMaxSpin, 0.1f, 0, FrontMaxSpin - push},        // the other button brakes
        {-18, -FrontMaxSpin - 1, 0.1f, 0.3f, -FrontMaxSpin - 1},  // spun faster by the ground
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << "steering " << test.steering << " heading " << test.heading);
        const glm::vec3 spin = Up * test.heading + levelRight * test.pitch + forward * test.roll;
        EXPECT_NEAR(HeadingRate(spin, forward), test.heading, 1e-4f) << "the roll's share taken out";
        const std::optional<glm::vec3> after = FrontTurnSpin(test.steering, spin, forward, inertia, K, step);
        ASSERT_TRUE(after);
        ExpectNear(*after, Up * test.turned, 1e-4f);  // about the vertical alone: pitch and roll held
    }
    EXPECT_FALSE(FrontTurnSpin(0.1f, Up, forward, inertia, K, step));
    EXPECT_FALSE(FrontTurnSpin(-0.1f, Up, forward, inertia, K, step));
    EXPECT_NEAR(HeadingRate(Up * 2.0f, Up), 2, 1e-5f) << "the nose straight up: all of it heading";
}

TEST(TrickBoostersTest, EveryBodyOfTheTurningCarMovesAsOnePiece) {
    const glm::vec3 center{10, 5.4f, 20.1f}, flight{3, -4, 20}, spin = Up * 2.0f;
    ExpectNear(RigidPointVelocity(flight, spin, center, center + Up * 0.8f), flight, 1e-5f);
    // Turning right (its heading rising), the nose swings toward +x and the tail toward -x.
    ExpectNear(RigidPointVelocity(flight, spin, center, center + Forward * 2.0f), flight + glm::vec3(4, 0, 0),
               1e-5f);
    ExpectNear(RigidPointVelocity(flight, spin, center, center - Forward * 2.0f), flight - glm::vec3(4, 0, 0),
               1e-5f);
}

}  // namespace
}  // namespace Kestrane::Vehicle

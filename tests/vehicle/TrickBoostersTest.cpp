#include "vehicle/TrickBoosters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "tests/support/VectorExpectations.h"

namespace Kestrane::Vehicle {
namespace {

using Kind = Common::TrickBoosterType;
using Engine::Testing::ExpectNear;

/// Level, heading +z, at (10, 5, 20); k = 40 km/h × 150.
AirborneFrame Level() {
    AirborneFrame frame;
    frame.position = {10, 5, 20};
    frame.centerOfMass = {10, 5.4f, 20.1f};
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

TEST(TrickBoostersTest, FrontYawsTheCarAboutItsNoseWhicheverWayItSteers) {
    AirborneFrame frame = Level();
    frame.noseDistance = 1.2f;
    frame.inertiaPerMass = 1.4f;
    const float mass = 1300;
    for (float steering : {-18.0f, 18.0f}) {
        SCOPED_TRACE(steering);
        auto forces = TrickBoosterForces(Kind::Front, steering, frame, K);
        ASSERT_EQ(forces.size(), 2u);
        EXPECT_NEAR(std::abs(glm::dot(forces[0].point - frame.centerOfMass, Forward)), 13, 1e-4f);
        EXPECT_GT(glm::dot(forces[0].point - frame.centerOfMass, Forward) * -steering, 0)
            << "ahead steering left, behind steering right";
        glm::vec3 total(0.0f), torque(0.0f);
        for (const PointForce& push : forces) {
            total += push.force;
            torque += glm::cross(push.point - frame.centerOfMass, push.force);
            EXPECT_EQ(push.force.y, 0) << "level";
        }
        EXPECT_NEAR(std::hypot(torque.x, torque.z), 0, 1e-2f) << "no roll, no pitch";
        const float yaw = torque.y / (frame.inertiaPerMass * mass);  // rad/s² about the world's up
        // A positive yaw turns +z toward +x: to the right.
        EXPECT_GT(yaw * steering, 0) << "the nose turns the way the button points";
        const glm::vec3 nose = Forward * frame.noseDistance;
        const glm::vec3 noseAcceleration = total / mass + glm::cross(glm::vec3(0, yaw, 0), nose);
        EXPECT_NEAR(glm::length(noseAcceleration), 0, 1e-3f) << "the nose keeps its line";
        EXPECT_GT(std::abs(yaw), 5) << "a turn in well under a second of flight";
    }
}

}  // namespace
}  // namespace Kestrane::Vehicle

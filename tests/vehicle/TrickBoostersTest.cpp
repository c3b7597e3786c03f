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

TEST(TrickBoostersTest, FrontTurnsEveryBodyOfTheCarAsOnePiece) {
    const glm::vec3 center{10, 5.4f, 20.1f};
    const float inertia = 6000;  // kg m² about the vertical through the centre of mass
    EXPECT_TRUE(TrickBoosterForces(Kind::Front, 18, Level(), K).empty()) << "no forces on the chassis alone";
    EXPECT_FALSE(FrontTurn(0.1f, center, inertia, K, 0));
    EXPECT_FALSE(FrontTurn(-0.1f, center, inertia, K, 0));
    // Bodies of the car: the chassis at the centre, a roof above it, a bumper at the nose and one
    // at the tail, a door beside it.
    const glm::vec3 bodies[] = {center, center + Up * 0.8f, center + Forward * 2.3f,
                                center - Forward * 2.2f + Up * 0.3f, center + Left * 0.9f};
    for (float steering : {-18.0f, 18.0f}) {
        SCOPED_TRACE(steering);
        const std::optional<RigidTurn> turn = FrontTurn(steering, center, inertia, K, 0);
        ASSERT_TRUE(turn);
        const float way = steering > 0 ? 1.0f : -1.0f;
        EXPECT_FALSE(FrontTurn(steering, center, inertia, K, way * FrontMaxSpin))
            << "spinning as fast as it may";
        EXPECT_TRUE(FrontTurn(steering, center, inertia, K, -way * FrontMaxSpin))
            << "the other way it brakes";
        // The pull of k/2 on the 13 m lever over the inertia; a positive turn takes +z toward +x.
        EXPECT_NEAR(std::abs(turn->angularAcceleration), K * 0.5f * 13 / inertia, 1e-4f);
        EXPECT_GT(turn->angularAcceleration * steering, 0) << "the nose turns the way the button points";
        glm::vec3 total(0.0f);
        for (const glm::vec3& body : bodies) {
            const glm::vec3 a = RigidTurnAcceleration(*turn, body);
            const glm::vec3 arm = body - center;
            // What a point of a rigid body turning about the vertical through its centre needs.
            ExpectNear(a, glm::cross(glm::vec3(0, turn->angularAcceleration, 0), glm::vec3(arm.x, 0, arm.z)),
                       1e-4f);
            EXPECT_EQ(a.y, 0) << "level: nothing lifts or drops a part against the others";
            total += a;
        }
        ExpectNear(RigidTurnAcceleration(*turn, center + Up * 2.0f), glm::vec3(0), 1e-5f);
        EXPECT_GT(glm::dot(RigidTurnAcceleration(*turn, center + Forward * 2.3f), Left) * -steering, 0)
            << "the nose swings toward the button";
    }
}

}  // namespace
}  // namespace Kestrane::Vehicle

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <optional>
#include <string>

#include "TrackFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

namespace Kestrane::Testing {
namespace {

/// A boosted car's speed where a stunt begins: 65 km/h.
constexpr float BoostedSpeed = 18.0f;
constexpr float Gravity = 9.81f;

/// Rides the stunt pieces on their real collision geometry with the physics queries: a point mass
/// at a boosted car's speed must clear the jumps and have grip over the top of the loop.
class PieceRideTest : public TrackFixture {
protected:
    void Place(const std::string& piece) {
        runtime.Instantiate(*runtime.Templates().Get(piece), glm::vec3(0), glm::quat(1, 0, 0, 0));
        Frames(1);
    }
    std::optional<Engine::RaycastHit> Ground(const glm::vec3& from, const glm::vec3& direction = {0, -1, 0},
                                             float reach = 20) {
        return physics.Raycast(from, direction, reach,
                               Engine::LayerMask::GetMask(runtime.Layers(), {"GROUND"}),
                               Engine::QueryTriggerInteraction::Ignore);
    }
    float HeightAt(float x, float z = 0) {
        auto hit = Ground({x, 15, z});
        return hit ? hit->point.y : -100.0f;
    }
};

TEST_F(PieceRideTest, AJumpAtBoostedSpeedLandsOnTheLandingAndNotInTheGap) {
    struct Case {
        const char* piece;
        float lip;           // x where the ramp ends
        float landingStart;  // x where the landing begins
    };
    for (const Case& c :
         {Case{"MeadowJumpGap", 22, 32}, Case{"DunesJumpGap", 22, 32}, Case{"GlacierWaterJump", 22, 36}}) {
        SCOPED_TRACE(c.piece);
        Place(c.piece);
        const float height = HeightAt(c.lip - 0.05f);
        const float slope = (height - HeightAt(c.lip - 1.0f)) / 0.95f;
        EXPECT_GT(height, 2.0f);
        EXPECT_LT(HeightAt(c.lip + 2), 0.0f) << "a gap follows the ramp";
        // Climbing the ramp costs speed; the flight starts along the lip's slope.
        const float speed = std::sqrt(BoostedSpeed * BoostedSpeed - 2 * Gravity * height);
        const glm::vec2 velocity = speed * glm::normalize(glm::vec2(1, slope));
        float landedAt = 0;
        for (float t = 0.02f; t < 4 && landedAt == 0; t += 0.01f) {
            const float x = c.lip + velocity.x * t;
            const float y = height + velocity.y * t - 0.5f * Gravity * t * t;
            if (y <= HeightAt(x)) landedAt = x;
        }
        EXPECT_GT(landedAt, c.landingStart + 1) << "clear of the gap with a car length to spare";
        auto landing = Ground({landedAt, 15, 0});
        ASSERT_TRUE(landing);
        EXPECT_EQ(landing->collider->gameObject().Name(), "Landing");
    }
}

TEST_F(PieceRideTest, TheLoopIsOneUnbrokenHelixThatABoostedCarDrivesRound) {
    Place("DunesLoop");
    const float radius = 5;
    const float shift = 10;
    const float slope = shift / (2 * glm::pi<float>() * radius);
    const float startZ = slope * 12 / 2;  // where the bend before the loop leaves the car
    for (int step = 1; step < 48; ++step) {
        const float angle = 2 * glm::pi<float>() * step / 48;
        const glm::vec3 axis(20, radius, startZ + shift * step / 48);
        const glm::vec3 outward(std::sin(angle), -std::cos(angle), 0);
        auto hit = Ground(axis, outward, radius + 1);
        ASSERT_TRUE(hit) << "angle step " << step;
        EXPECT_NEAR(hit->distance, radius, 0.1f) << "angle step " << step;
    }
    // Grip over the top: the speed left there must still press the car onto the road.
    const float topSpeedSquared = BoostedSpeed * BoostedSpeed - 2 * Gravity * 2 * radius;
    EXPECT_GT(topSpeedSquared, Gravity * radius * 1.5f);
    EXPECT_NEAR(HeightAt(40, startZ + shift + slope * 6), 0.0f, 0.01f)
        << "the exit road runs on beside the entry";
}

}  // namespace
}  // namespace Kestrane::Testing

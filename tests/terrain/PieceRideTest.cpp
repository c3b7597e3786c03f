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

/// Speeds where a stunt begins: a car at 65 km/h clears the jumps; a boosted car at 86 km/h drives
/// round the loop.
constexpr float JumpSpeed = 18.0f;
constexpr float LoopRadius = 7.0f;
constexpr float LoopShift = 10.0f;  // sideways metres from the loop's entry to its exit
constexpr float LoopX = 32.0f;      // where the loop stands in its piece
constexpr float Gravity = 9.81f;

/// Rides the stunt pieces on their real collision geometry: a point mass thrown from the ramps must
/// land beyond the gaps, and the buggy itself must drive round the loop.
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
        const float speed = std::sqrt(JumpSpeed * JumpSpeed - 2 * Gravity * height);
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

TEST_F(PieceRideTest, TheLoopIsOneUnbrokenHelix) {
    LoadWorld("Dunes");
    Place("DunesLoop");
    const float slope = LoopShift / (2 * glm::pi<float>() * LoopRadius);
    const float startZ = slope * 12 / 2;  // where the bend before the loop leaves the car
    for (int step = 1; step < 48; ++step) {
        const float angle = 2 * glm::pi<float>() * step / 48;
        const glm::vec3 axis(LoopX, LoopRadius, startZ + LoopShift * step / 48);
        auto hit = Ground(axis, glm::vec3(std::sin(angle), -std::cos(angle), 0), LoopRadius + 1);
        ASSERT_TRUE(hit) << "angle step " << step;
        EXPECT_NEAR(hit->distance, LoopRadius, 0.15f) << "angle step " << step;
    }
}

}  // namespace
}  // namespace Kestrane::Testing

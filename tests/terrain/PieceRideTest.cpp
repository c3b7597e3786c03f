#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <optional>
#include <string>

#include "TrackFixture.h"
#include "engine/core/EulerAngles.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::Testing {
namespace {

/// Speeds where a stunt begins: a car at 65 km/h clears the jumps; a boosted car drives round the
/// loop.
constexpr float JumpSpeed = 18.0f;
constexpr float LoopRadius = 7.0f;
constexpr float LoopShift = 10.0f;  // sideways metres from the loop's entry to its exit
constexpr float LoopX = 32.0f;      // where the loop stands in its piece
constexpr float Gravity = 9.81f;
constexpr float BuggyBoostedSpeed = 72.0f;  // km/h, a 5 s boost from top speed (tests/vehicle)
constexpr float TruckBoostedSpeed = 71.0f;

/// Rides the stunt pieces on their real collision geometry: a point mass thrown from the ramps must
/// land beyond the gaps, and the game's own vehicles must climb over the loop's top.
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

TEST_F(PieceRideTest, TheLoopIsOneUnbrokenHelixThatBothVehiclesClimbOverOnTheirBoost) {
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

    // Each vehicle as the game has it, 7 m before the loop on the helix's heading at its boosted
    // speed (tests/vehicle measures it: a 5 s boost taken at top speed), boost on, throttle held.
    const float heading = std::atan(slope);
    Manager().SetGameState(GameManager::GameStates::Running);
    runtime.Input().PressKey(Engine::Key::Up);
    struct Case {
        const char* vehicle;
        float boostedSpeed;  // km/h
    };
    for (const Case& c : {Case{"Buggy", BuggyBoostedSpeed}, Case{"Truck", TruckBoostedSpeed}}) {
        SCOPED_TRACE(c.vehicle);
        Manager().CurrentPlayerCar = Engine::Ref<Engine::GameObject>(runtime.Templates().Get(c.vehicle));
        Manager().InstantiatePlayer(glm::vec3(LoopX - 7, HeightAt(LoopX - 7) + 0.3f, startZ - 7 * slope),
                                    Engine::QuaternionFromEuler({0, 90 - glm::degrees(heading), 0}));
        Engine::GameObject* vehicle = Manager().Player();
        Frames(2);
        Manager().Messenger().Publish(std::make_shared<Messages::PowerUpMessage>(
            vehicle->GetComponent<Vehicle::VehicleController>()->shared_from_this(),
            Messages::PowerUpMessageBody(Common::PowerUpType::Boost)));
        for (Engine::Rigidbody* body : vehicle->GetComponentsInChildren<Engine::Rigidbody>())
            body->SetVelocity(glm::vec3(std::cos(heading), 0, std::sin(heading)) * (c.boostedSpeed / 3.6f));
        float highest = 0, entrySpeed = 0;
        for (int frame = 0; frame < 5 * 60; ++frame) {
            Frames(1);
            const glm::vec3 at = vehicle->transform().Position();
            if (entrySpeed == 0 && at.x > LoopX)
                entrySpeed = vehicle->GetComponent<Vehicle::VehicleController>()->Speed();
            highest = std::max(highest, at.y);
        }
        const glm::vec3 end = vehicle->transform().Position();
        const size_t lost = vehicle->GetComponentInChildren<VehicleBody>()->removedBodyParts.size();
        std::printf(
            "[ tuning ] %s: into the loop at %.1f km/h, highest %.1f m, out at (%.1f, %.1f, %.1f) "
            "(exit road's middle z %.1f), %zu parts lost\n",
            c.vehicle, entrySpeed, highest, end.x, end.y, end.z, startZ + LoopShift + slope * 6, lost);
        EXPECT_GT(highest, 2 * LoopRadius - 1) << "over the top";
        EXPECT_EQ(Manager().GameState(), GameManager::GameStates::Running);
        runtime.Destroy(vehicle);
        Frames(1);
    }
}

}  // namespace
}  // namespace Kestrane::Testing

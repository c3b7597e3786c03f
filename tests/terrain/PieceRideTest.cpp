#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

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
constexpr float LoopRadius = 7.0f;    // the loop's mean radius: 14 m tall
constexpr float LoopWidening = 2.5f;  // the radius is 7 + 2.5 cos(heading): 9.5 m at the bottom, 4.5 m on top
constexpr float LoopShift = 10.0f;    // sideways metres from the loop's entry to its exit
constexpr float LoopX = 32.0f;        // where the loop stands in its piece
// The wide bottom carries the exit ahead of the entry.
constexpr float LoopExitX = LoopX + LoopWidening * glm::pi<float>();
constexpr float RoadWidth = 8.0f;
// Where the bend before the loop leaves the car: the helix's slope times half the bend's 12 m.
constexpr float LoopStartZ = LoopShift / (2 * glm::pi<float>() * LoopRadius) * 12 / 2;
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

TEST_F(PieceRideTest, TheLoopIsOneUnbrokenHelixWiderAtTheBottomThanAtTheTop) {
    LoadWorld("Dunes");
    Place("DunesLoop");
    const float slope = LoopShift / (2 * glm::pi<float>() * LoopRadius);
    // Along the road's heading angle the loop's radius is 7 + 2.5 cos(angle); the road's surface
    // lies on that profile, reached from 1.5 m inside it along the road's normal.
    for (int step = 1; step < 48; ++step) {
        const float angle = 2 * glm::pi<float>() * step / 48;
        const glm::vec3 point(
            LoopX + LoopRadius * std::sin(angle) + LoopWidening * (angle / 2 + std::sin(2 * angle) / 4),
            LoopRadius * (1 - std::cos(angle)) + LoopWidening * std::pow(std::sin(angle), 2) / 2,
            LoopStartZ + slope * (LoopRadius * angle + LoopWidening * std::sin(angle)));
        const glm::vec3 inward(-std::sin(angle), std::cos(angle), 0);
        auto hit = Ground(point + 1.5f * inward, -inward, 3);
        ASSERT_TRUE(hit) << "angle step " << step;
        EXPECT_NEAR(hit->distance, 1.5f, 0.1f) << "angle step " << step;
    }
    auto exitRoad = Ground({LoopExitX + 1, 5, LoopStartZ + LoopShift});
    ASSERT_TRUE(exitRoad) << "the exit road starts where the loop ends";
    EXPECT_NEAR(exitRoad->point.y, 0, 0.05f);
}

struct LoopRide {
    const char* vehicle;
    float speed;  // km/h
};
void PrintTo(const LoopRide& ride, std::ostream* out) {
    *out << ride.vehicle << " at " << ride.speed << " km/h";
}

/// Each vehicle at its boosted speed and a couple of km/h either side, each in a fresh scene (a
/// lost part left lying on the road would trip the next ride).
class LoopRideTest : public PieceRideTest, public ::testing::WithParamInterface<LoopRide> {};

TEST_P(LoopRideTest, BothVehiclesDriveThroughTheLoopOntoTheExitRoadWithAllTheirParts) {
    const LoopRide& c = GetParam();
    LoadWorld("Dunes");
    Place("DunesLoop");
    const float slope = LoopShift / (2 * glm::pi<float>() * LoopRadius);
    // The vehicle as the game has it, 7 m before the loop on the helix's heading at the speed (tests/
    // vehicle measures the boosted one: a 5 s boost taken at top speed), boost on, throttle held.
    const float heading = std::atan(slope);
    Manager().SetGameState(GameManager::GameStates::Running);
    runtime.Input().PressKey(Engine::Key::Up);
    Manager().CurrentPlayerCar = Engine::Ref<Engine::GameObject>(runtime.Templates().Get(c.vehicle));
    Manager().InstantiatePlayer(glm::vec3(LoopX - 7, HeightAt(LoopX - 7) + 0.3f, LoopStartZ - 7 * slope),
                                Engine::QuaternionFromEuler({0, 90 - glm::degrees(heading), 0}));
    Engine::GameObject* vehicle = Manager().Player();
    Frames(2);
    Manager().Messenger().Publish(std::make_shared<Messages::PowerUpMessage>(
        vehicle->GetComponent<Vehicle::VehicleController>()->shared_from_this(),
        Messages::PowerUpMessageBody(Common::PowerUpType::Boost)));
    for (Engine::Rigidbody* body : vehicle->GetComponentsInChildren<Engine::Rigidbody>())
        body->SetVelocity(glm::vec3(std::cos(heading), 0, std::sin(heading)) * (c.speed / 3.6f));
    int loopsCompleted = 0;
    auto loopToken = Manager().Messenger().Subscribe<LoopTheLoopTriggerMessage>(
        [&](const LoopTheLoopTriggerMessage& message) {
            loopsCompleted += message.Content == Common::RampLoopType::LoopComplete;
        });
    float highest = 0, entrySpeed = 0, exitSpeed = 0;
    // Watched until it has come out of the loop and driven 6 m along the exit road, in the bend that
    // turns it back to +x.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        Frames(1);
        ASSERT_EQ(Manager().Player(), vehicle) << "the car is still in play";
        const glm::vec3 at = vehicle->transform().Position();
        if (entrySpeed == 0 && at.x > LoopX)
            entrySpeed = vehicle->GetComponent<Vehicle::VehicleController>()->Speed();
        if (exitSpeed == 0 && highest > LoopRadius && at.x > LoopExitX)
            exitSpeed = vehicle->GetComponent<Vehicle::VehicleController>()->Speed();
        highest = std::max(highest, at.y);
        if (highest > LoopRadius && at.x > LoopExitX + 6) break;
    }
    const glm::vec3 end = vehicle->transform().Position();
    const float exitZ = LoopStartZ + LoopShift;                      // where the exit road leaves the loop
    const float bent = std::min(end.x - LoopExitX, 12.0f);           // into the 12 m bend after the loop
    const float middle = exitZ + slope * (bent - bent * bent / 24);  // the exit road's middle there
    const VehicleBody* body = vehicle->GetComponentInChildren<VehicleBody>();
    ASSERT_NE(body, nullptr) << "the car came apart";
    const size_t lost = body->removedBodyParts.size();
    std::printf(
        "[ tuning ] %s set to %.0f km/h: into the loop at %.1f km/h, out at %.1f km/h, highest %.1f m, "
        "ends at (%.1f, %.1f, %.2f) (exit road's middle z %.2f), %zu parts lost\n",
        c.vehicle, c.speed, entrySpeed, exitSpeed, highest, end.x, end.y, end.z, middle, lost);
    EXPECT_GT(highest, 2 * LoopRadius - 1) << "over the top";
    EXPECT_EQ(loopsCompleted, 1) << "the loop's sensors counted a loop-the-loop";
    Manager().Messenger().Unsubscribe(loopToken);
    EXPECT_GT(exitSpeed, 0) << "out of the loop";
    EXPECT_GT(end.x, LoopExitX + 6) << "on along the exit road";
    EXPECT_NEAR(end.y, HeightAt(end.x, end.z), 1.0f) << "on the road, wheels down";
    // The cars drift off the helix's heading inside the loop and come out 3 to 4 m towards the
    // entry from the exit road's middle, on its inner half: beside the entry road and clear of it.
    EXPECT_GT(end.z, LoopStartZ + RoadWidth / 2 + 1) << "beside the entry road, clear of it";
    EXPECT_LT(end.z, middle + RoadWidth / 2) << "on the exit road";
    EXPECT_EQ(lost, 0u) << "every part kept";
    EXPECT_EQ(Manager().GameState(), GameManager::GameStates::Running);
}

INSTANTIATE_TEST_SUITE_P(
    BoostedAndEitherSide, LoopRideTest,
    ::testing::Values(LoopRide{"Buggy", BuggyBoostedSpeed - 2}, LoopRide{"Buggy", BuggyBoostedSpeed},
                      LoopRide{"Buggy", BuggyBoostedSpeed + 2}, LoopRide{"Truck", TruckBoostedSpeed - 2},
                      LoopRide{"Truck", TruckBoostedSpeed}, LoopRide{"Truck", TruckBoostedSpeed + 2}),
    [](const ::testing::TestParamInfo<LoopRide>& info) {
        return std::string(info.param.vehicle) + std::to_string(int(info.param.speed)) + "kmh";
    });

}  // namespace
}  // namespace Kestrane::Testing

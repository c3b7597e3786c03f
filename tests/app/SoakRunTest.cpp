// Five minutes of game time on each world, driven by the autopilot in-process (the binary's own
// session and headless driver, faster than starting the binary): the car keeps reaching
// waypoints, the track keeps its length, every waypoint pays its points and nothing piles up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <glm/geometric.hpp>
#include <sstream>
#include <stdexcept>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/SessionTally.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameManager.h"
#include "terrain/EndlessRandomRoute.h"
#include "terrain/EndlessTrackLevel.h"
#include "tests/support/TempFolder.h"

namespace Kestrane::App {
namespace {

constexpr double RunSeconds = 300;
/// The longest stretch of driving without a waypoint before the car counts as stuck or lost.
constexpr double LongestWaypointGap = 15;
/// The pieces a world keeps on its track once the level is built.
constexpr int TrackPieces = 3;
/// Objects beside the track (pickups spawned anew, score pop-ups, torn-off parts, effects) may
/// come and go; beyond the most of the first minute by more than this, something is left behind.
constexpr size_t OffTrackObjectSlack = 40;

size_t HierarchySize(const Engine::Transform& root) {
    size_t size = 1;
    for (const Engine::Transform* child : root.Children()) size += HierarchySize(*child);
    return size;
}

/// Objects in the route's live pieces (the route's own object included).
size_t TrackObjects(GameManager& manager) {
    if (!manager.CurrentGameWorld) return 0;
    auto* route = manager.CurrentGameWorld->GetComponent<Terrain::EndlessRandomRoute>();
    if (!route) return 0;
    size_t count = 1;
    for (const Engine::Transform* child : route->transform().Children()) {
        if (!child->gameObject().IsDestroyed()) count += HierarchySize(*child);
    }
    return count;
}

class SoakRunTest : public ::testing::TestWithParam<const char*> {
protected:
    Engine::Testing::TempFolder folder{"kestrane-soak"};
    const std::filesystem::path dataDir = folder.Path();
};

TEST_P(SoakRunTest, FiveMinutesOfDrivingKeepTheWaypointsComingTheTrackItsLengthAndTheObjectsBounded) {
    const std::string world = GetParam();
    AppOptions options;
    options.headless = true;
    options.seed =
        1;  // a drive the autopilot keeps on the road on every world for five minutes (not every seed does)
    options.world = world;
    options.autopilot = "drive";
    // Five minutes on one run: the battery stays full, since the autopilot does not go for batteries.
    options.battery = false;
    options.dataDir = dataDir.string();
    GameSession session(options);
    HeadlessDriver driver(session, options.autopilot);
    Engine::Runtime& runtime = session.Runtime();
    ASSERT_TRUE(driver.PlayUntil(GameManager::GameStates::Running, 30 * 60)) << "terms, menu, countdown";
    GameManager& manager = *GameManager::Instance();
    ASSERT_TRUE(manager.CurrentGameWorld);
    ASSERT_EQ(manager.CurrentGameWorld->Name().rfind(world, 0), 0u) << manager.CurrentGameWorld->Name();

    int waypoints = 0;
    double lastWaypointAt = 0;
    double longestGap = 0;
    size_t offTrackFirstMinute = 0;
    size_t offTrackMost = 0;
    size_t objectsMost = 0;
    auto where = [&]() {
        std::ostringstream text;
        text << world << " at " << runtime.Time().time() << " s, after " << waypoints << " waypoints";
        if (Engine::GameObject* car = manager.Player()) {
            const glm::vec3 position = car->transform().Position();
            text << ", car at (" << position.x << ", " << position.y << ", " << position.z << ")";
            if (auto* body = car->GetComponent<Engine::Rigidbody>())
                text << " moving " << glm::length(body->Velocity()) << " m/s";
        }
        return text.str();
    };
    while (runtime.Time().time() < RunSeconds) {
        driver.Frame();
        const double now = runtime.Time().time();
        ASSERT_NE(manager.GameState(), GameManager::GameStates::Dead)
            << "the car died (" << manager.SessionStats.Reason << "): " << where();
        if (driver.Tally()->Waypoints() != waypoints) {
            waypoints = driver.Tally()->Waypoints();
            longestGap = std::max(longestGap, now - lastWaypointAt);
            lastWaypointAt = now;
        }
        ASSERT_LE(now - lastWaypointAt, LongestWaypointGap) << "stuck or lost: " << where();
        if (runtime.Time().FrameCount() % 60 != 0 || driver.Tally()->PiecesCreated() == 0) continue;
        ASSERT_EQ(driver.Tally()->PiecesCreated() - driver.Tally()->PiecesRemoved(), TrackPieces) << where();
        const size_t offTrack = runtime.ObjectCount() - TrackObjects(manager);
        if (now <= 60) offTrackFirstMinute = std::max(offTrackFirstMinute, offTrack);
        offTrackMost = std::max(offTrackMost, offTrack);
        objectsMost = std::max(objectsMost, runtime.ObjectCount());
    }
    EXPECT_EQ(manager.SessionStats.PointsByType[ScoreType::Waypoint], 12 * waypoints) << "6 + 6 points each";
    EXPECT_EQ(driver.Tally()->PiecesCreated(), TrackPieces + waypoints) << "one new piece per waypoint";
    EXPECT_LE(offTrackMost, offTrackFirstMinute + OffTrackObjectSlack) << where();
    std::printf(
        "%s: %d waypoints in %.0f s (%.1f a minute), longest gap %.1f s, objects at most %zu "
        "(%zu beside the track; %zu in the first minute)\n",
        world.c_str(), waypoints, RunSeconds, waypoints / (RunSeconds / 60), longestGap, objectsMost,
        offTrackMost, offTrackFirstMinute);
}

INSTANTIATE_TEST_SUITE_P(EveryWorld, SoakRunTest, ::testing::Values("Meadow", "Dunes", "Glacier"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace Kestrane::App

// The trick autopilot over twenty fixed seeds on each world, ten with each vehicle, in-process:
// between them the runs show every kind of trick the world's pieces give it, each counted on the
// session line. The buggy flips in the air, the truck turns about the vertical (their in-air
// controls differ).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/SessionTally.h"
#include "game/GameManager.h"
#include "tests/support/TempFolder.h"

namespace Kestrane::App {
namespace {

constexpr float RunSeconds = 120;

/// The tricks of one run of the trick autopilot: until the car is wrecked or 120 s have passed.
std::map<std::string, int> TricksOfARun(const std::string& world, const std::string& vehicle, uint64_t seed) {
    Engine::Testing::TempFolder folder{"kestrane-tricks"};
    AppOptions options;
    options.dataDir = folder.String();
    options.headless = true;
    options.seed = seed;
    options.world = world;
    options.vehicle = vehicle;
    options.autopilot = "tricks";
    // Up to two minutes of tricks (--battery off): the battery stays full, since the autopilot does
    // not go for batteries.
    options.battery = false;
    GameSession session(options);
    HeadlessDriver driver(session, options.autopilot);
    EXPECT_TRUE(driver.PlayUntil(GameManager::GameStates::Running, 30 * 60)) << "terms, menu, countdown";
    const double start = session.Runtime().Time().time();
    while (GameManager::Instance()->GameState() == GameManager::GameStates::Running &&
           session.Runtime().Time().time() - start < RunSeconds)
        driver.Frame();
    return driver.Tally()->Tricks();
}

struct WorldCase {
    const char* world;
    std::set<std::string> kinds;
};

/// Twenty runs a world: the buggy on seeds 21 to 30, the truck on seeds 6 to 15 (the seeds that
/// show every kind since the big air joined the pieces: a piece more changes which come).
struct Drive {
    const char* vehicle;
    uint64_t firstSeed;
};
constexpr Drive Drives[] = {{"Buggy", 21}, {"Truck", 6}};
constexpr uint64_t SeedsPerVehicle = 10;

class TrickRunTest : public ::testing::TestWithParam<WorldCase> {};

TEST_P(TrickRunTest, TheTrickAutopilotShowsEveryKindOfTrickTheWorldGives) {
    const WorldCase& test = GetParam();
    std::set<std::string> seen;
    for (const auto& [vehicle, firstSeed] : Drives) {
        for (uint64_t seed = firstSeed; seed < firstSeed + SeedsPerVehicle; ++seed) {
            std::string line;
            for (const auto& [kind, count] : TricksOfARun(test.world, vehicle, seed)) {
                seen.insert(kind);
                line += " " + kind + " " + std::to_string(count);
            }
            std::printf("[ tricks ] %s, %s, seed %llu:%s\n", test.world, vehicle,
                        static_cast<unsigned long long>(seed), line.c_str());
        }
    }
    for (const std::string& kind : test.kinds) EXPECT_TRUE(seen.count(kind)) << kind << " on " << test.world;
}

// The kinds each world gives the trick autopilot in these runs: the under-ramp is in the Dunes and
// on the Glacier only. Turns in the air come from the truck's flights off the big air (2.7 to 3 s,
// turned once and stopped square): in these runs the Meadow's seeds 9 and 15, the Dunes' seed 10
// and the Glacier's seeds 10 and 12 pay one; the truck's other turns there come down on one side
// first. Long jumps are not asked for on any world: they pay only when a flight of over 4 s ends
// with all four wheels landing in one physics step, and the height limit (20 m either side of
// height 0) leaves no room for such a flight with a landing a car survives at the cars' speeds
// (docs/track.md works it through).
const std::set<std::string> Everywhere = {"jump",     "drift",  "roll",      "flip",
                                          "partsOff", "height", "twoWheels", "loopTheLoop"};
std::set<std::string> With(std::set<std::string> kinds, std::initializer_list<const char*> more) {
    kinds.insert(more.begin(), more.end());
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, TrickRunTest,
    ::testing::Values(WorldCase{"Meadow", With(Everywhere, {"turnsInTheAir"})},
                      WorldCase{"Dunes", With(Everywhere, {"under", "turnsInTheAir"})},
                      WorldCase{"Glacier", With(Everywhere, {"under", "turnsInTheAir"})}),
    [](const ::testing::TestParamInfo<WorldCase>& info) { return std::string(info.param.world); });

}  // namespace
}  // namespace Kestrane::App

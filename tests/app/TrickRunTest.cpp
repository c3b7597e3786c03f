// The trick autopilot over 28 fixed seeds on each world, 14 with each vehicle, in-process:
// between them the runs show every kind of trick the world's pieces give it, each counted on the
// session line. The buggy flips in the air or lands its long flights on all four wheels, the truck
// turns about the vertical (their in-air controls differ).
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

/// Twenty-eight runs a world: the buggy on seeds 18 to 31, the truck on seeds 21 to 34. Two wheels,
/// the loop and the Glacier's under-ramp are the rare kinds (a run in ten to forty); in 45 seeds of
/// each car no run of ten seeds each showed every kind on every world with more than one run each.
struct Drive {
    const char* vehicle;
    uint64_t firstSeed;
};
constexpr Drive Drives[] = {{"Buggy", 18}, {"Truck", 21}};
constexpr uint64_t SeedsPerVehicle = 14;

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
// on the Glacier only. The long jump (a flight over 2 s landed on all four wheels in one physics
// step) comes off the roll ramp, the buggy's: the truck turns in the air, and its buttons cannot
// pitch it square to the landing. Turns in the air come from the truck's flights off the big air
// (2.7 to 3 s, turned once and stopped square); the truck's other turns there come down on one
// side first. In these runs the buggy's long jumps come on the Meadow (seeds 19, 22 to 25, 27 to
// 31), in the Dunes (21, 22, 25, 28) and on the Glacier (21, 22, 25, 28, 31), the truck's turns on
// the Meadow (seeds 22, 23, 30, 33), in the Dunes (28, 34) and on the Glacier (22, 25, 31).
const std::set<std::string> Everywhere = {"jump",        "longJump",     "drift",  "roll",
                                          "flip",        "partsOff",     "height", "twoWheels",
                                          "loopTheLoop", "turnsInTheAir"};
std::set<std::string> With(std::set<std::string> kinds, std::initializer_list<const char*> more) {
    kinds.insert(more.begin(), more.end());
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(Worlds, TrickRunTest,
                         ::testing::Values(WorldCase{"Meadow", Everywhere},
                                           WorldCase{"Dunes", With(Everywhere, {"under"})},
                                           WorldCase{"Glacier", With(Everywhere, {"under"})}),
                         [](const ::testing::TestParamInfo<WorldCase>& info) {
                             return std::string(info.param.world);
                         });

}  // namespace
}  // namespace Kestrane::App

// The trick autopilot over a few fixed seeds on each world, in-process: between them the runs show
// every kind of trick the world's pieces give, each counted on the session line.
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
std::map<std::string, int> TricksOfARun(const std::string& world, uint64_t seed) {
    Engine::Testing::TempFolder folder{"kestrane-tricks"};
    AppOptions options;
    options.dataDir = folder.String();
    options.headless = true;
    options.seed = seed;
    options.world = world;
    options.autopilot = "tricks";
    // Up to two minutes of tricks: the battery stays full, since the autopilot does not go for batteries.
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
    std::vector<uint64_t> seeds;
    std::set<std::string> kinds;
};

class TrickRunTest : public ::testing::TestWithParam<WorldCase> {};

TEST_P(TrickRunTest, TheTrickAutopilotShowsEveryKindOfTrickTheWorldGives) {
    const WorldCase& test = GetParam();
    std::set<std::string> seen;
    for (uint64_t seed : test.seeds) {
        std::string line;
        for (const auto& [kind, count] : TricksOfARun(test.world, seed)) {
            seen.insert(kind);
            line += " " + kind + " " + std::to_string(count);
        }
        std::printf("[ tricks ] %s, seed %llu:%s\n", test.world, static_cast<unsigned long long>(seed),
                    line.c_str());
    }
    for (const std::string& kind : test.kinds) EXPECT_TRUE(seen.count(kind)) << kind << " on " << test.world;
}

// The kinds each world gives the trick autopilot within 20 seeds: two wheels happen on the Glacier's
// pieces rarely (in seeds 6 and 8 of 1 to 20), the under-ramp is only in the Dunes; long jumps, turns in the
// air and the loop-the-loop none of them gives it yet (see docs/track.md). The seeds are the fewest
// of 1 to 20 that show all of them.
const std::set<std::string> Everywhere = {"jump", "drift", "roll", "flip", "partsOff", "height"};
std::set<std::string> With(std::set<std::string> kinds, std::initializer_list<const char*> more) {
    kinds.insert(more.begin(), more.end());
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, TrickRunTest,
    ::testing::Values(WorldCase{"Meadow", {5, 14}, With(Everywhere, {"twoWheels"})},
                      WorldCase{"Dunes", {2, 8}, With(Everywhere, {"twoWheels", "under"})},
                      WorldCase{"Glacier", {1, 18}, Everywhere}),
    [](const ::testing::TestParamInfo<WorldCase>& info) { return std::string(info.param.world); });

}  // namespace
}  // namespace Kestrane::App

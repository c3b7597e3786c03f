// A steady frame of a real headless drive (one in which no object or component joins or leaves the
// scene) allocates nothing: the routines, messages, contact lists, draw lists and the autopilot
// reuse their storage. This program counts the allocations of the thread that runs the frames
// (CountingAllocator; workers building collision trees ahead keep their own timing);
// KESTRANE_TRACE_ALLOCATIONS=N prints where the first N of them came from (the call stacks of the
// counted frames' allocations, mangled: `2>&1 | c++filt`).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "game/GameManager.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/TempFolder.h"

namespace Kestrane::App {
namespace {

constexpr int SteadyFramesCounted = 600;
/// Driving before counting: every list, and the spare storage of routines and colliders, grows to
/// the size the drive needs.
constexpr int WarmUpFrames = 20 * 60;
constexpr int MostFramesToWait = 60 * 60;

struct Drive {
    int seed;
    const char* autopilot;
};

void PrintTo(const Drive& drive, std::ostream* out) {
    *out << drive.autopilot << " seed " << drive.seed;
}

std::string DriveName(const testing::TestParamInfo<Drive>& info) {
    return std::string(info.param.autopilot) + "Seed" + std::to_string(info.param.seed);
}

class SteadyFrameAllocationTest : public testing::TestWithParam<Drive> {};

TEST_P(SteadyFrameAllocationTest, SixHundredSteadyFramesOfADriveAllocateNothing) {
    Engine::Testing::TempFolder folder{"kestrane-allocations"};
    AppOptions options;
    options.dataDir = folder.String();
    options.headless = true;
    options.seed = GetParam().seed;
    options.autopilot = GetParam().autopilot;
    options.battery = false;  // a long drive, as the soak runs make
    GameSession session(options);
    HeadlessDriver driver(session, options.autopilot);
    Engine::Runtime& runtime = session.Runtime();
    ASSERT_TRUE(driver.PlayUntil(GameManager::GameStates::Running, 30 * 60)) << "terms, menu, countdown";
    for (int frame = 0; frame < WarmUpFrames; ++frame) driver.Frame();
    ASSERT_EQ(GameManager::Instance()->GameState(), GameManager::GameStates::Running) << "still driving";

    const char* traces = std::getenv("KESTRANE_TRACE_ALLOCATIONS");
    if (traces) Engine::Testing::CountingAllocator::TraceNext(std::atoi(traces));
    int steadyFrames = 0;
    size_t steadyAllocations = 0;
    size_t steadyBytes = 0;
    size_t otherThreads = 0;
    for (int frame = 0; frame < MostFramesToWait && steadyFrames < SteadyFramesCounted; ++frame) {
        const uint64_t changesBefore = runtime.SceneChanges();
        Engine::Testing::CountingAllocator::Start();
        driver.Frame();
        const Engine::Testing::CountingAllocator::Tally tally = Engine::Testing::CountingAllocator::Stop();
        const bool steady = runtime.SceneChanges() == changesBefore;
        if (!steady) continue;  // a piece arrived, a prop broke, ...
        if (traces && tally.allocations > 0) {
            std::fprintf(stderr, "--- steady frame %d, %zu allocations:\n", steadyFrames, tally.allocations);
            Engine::Testing::CountingAllocator::PrintTraces();
        }
        ++steadyFrames;
        steadyAllocations += tally.allocations;
        steadyBytes += tally.bytes;
        otherThreads += tally.otherThreads;
    }
    ASSERT_EQ(steadyFrames, SteadyFramesCounted) << "the drive kept changing the scene";
    RecordProperty("otherThreadAllocations", std::to_string(otherThreads));
    ASSERT_EQ(GameManager::Instance()->GameState(), GameManager::GameStates::Running) << "still driving";
    EXPECT_EQ(steadyAllocations, 0u) << steadyBytes << " bytes in " << SteadyFramesCounted
                                     << " steady frames (KESTRANE_TRACE_ALLOCATIONS=N shows where)";
}

// Each seed's drive meets other pieces, props, pick-ups and tricks in its window.
// Each drive meets other pieces, props, pick-ups, tricks and skids in its window; the trick pilot
// flies and lands. (The window of the trick pilot on seed 5 holds the end of a run, whose records are
// written to the disk then: not a steady frame's work.)
INSTANTIATE_TEST_SUITE_P(Seeds, SteadyFrameAllocationTest,
                         testing::Values(Drive{1, "drive"}, Drive{2, "drive"}, Drive{3, "drive"},
                                         Drive{5, "drive"}, Drive{7, "drive"}, Drive{11, "drive"},
                                         Drive{17, "drive"}, Drive{23, "drive"}, Drive{29, "drive"},
                                         Drive{7, "tricks"}),
                         DriveName);

}  // namespace
}  // namespace Kestrane::App

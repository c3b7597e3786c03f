// A steady frame of a real headless drive (one in which no object or component joins or leaves the
// scene) allocates nothing: the routines, messages, contact lists, draw lists and the autopilot
// reuse their storage. This program counts every allocation on every thread (CountingAllocator);
// KESTRANE_TRACE_ALLOCATIONS=N prints where the first N of them came from.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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

TEST(SteadyFrameAllocationTest, SixHundredSteadyFramesOfADriveAllocateNothing) {
    Engine::Testing::TempFolder folder{"kestrane-allocations"};
    AppOptions options;
    options.dataDir = folder.String();
    options.headless = true;
    options.seed = 7;
    options.autopilot = "drive";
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
    for (int frame = 0; frame < MostFramesToWait && steadyFrames < SteadyFramesCounted; ++frame) {
        const uint64_t changesBefore = runtime.SceneChanges();
        Engine::Testing::CountingAllocator::Start();
        driver.Frame();
        const Engine::Testing::CountingAllocator::Tally tally = Engine::Testing::CountingAllocator::Stop();
        const bool steady = runtime.SceneChanges() == changesBefore;
        // The traces of a frame that changed the scene are printed too: the marker tells them apart.
        if (traces)
            std::fprintf(stderr, "--- end of a %s frame\n", steady ? "steady" : "changing (not counted)");
        if (!steady) continue;  // a piece arrived, a prop broke, ...
        ++steadyFrames;
        steadyAllocations += tally.allocations;
        steadyBytes += tally.bytes;
    }
    ASSERT_EQ(steadyFrames, SteadyFramesCounted) << "the drive kept changing the scene";
    ASSERT_EQ(GameManager::Instance()->GameState(), GameManager::GameStates::Running) << "still driving";
    EXPECT_EQ(steadyAllocations, 0u) << steadyBytes << " bytes in " << SteadyFramesCounted
                                     << " steady frames (KESTRANE_TRACE_ALLOCATIONS=N shows where)";
}

}  // namespace
}  // namespace Kestrane::App

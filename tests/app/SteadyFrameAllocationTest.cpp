// A steady frame of a real headless drive (one in which no object or component joins or leaves the
// scene) allocates nothing: the routines, messages, contact lists, draw lists and the autopilot
// reuse their storage. This program replaces the global operator new to count every allocation,
// on every thread; KESTRANE_TRACE_ALLOCATIONS=N prints where the first N of them came from.
#include <execinfo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "game/GameManager.h"
#include "tests/support/TempFolder.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<size_t> allocations{0};
std::atomic<size_t> bytesAllocated{0};
std::atomic<int> tracesLeft{0};

void Trace() {
    void* frames[24];
    const int depth = backtrace(frames, 24);
    const char header[] = "--- an allocation in a steady frame:\n";
    (void)!write(STDERR_FILENO, header, sizeof header - 1);
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
}

void Count(std::size_t size) {
    if (!counting.load(std::memory_order_relaxed)) return;
    allocations.fetch_add(1, std::memory_order_relaxed);
    bytesAllocated.fetch_add(size, std::memory_order_relaxed);
    if (tracesLeft.load(std::memory_order_relaxed) > 0 && tracesLeft.fetch_sub(1) > 0) {
        counting = false;
        Trace();
        counting = true;
    }
}

void* Allocate(std::size_t size) {
    Count(size);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Count(size);
    const auto align = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count(size);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Count(size);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

namespace Kestrane::App {
namespace {

constexpr int SteadyFramesCounted = 600;
/// Driving before counting: every list grows to the size the drive needs.
constexpr int WarmUpFrames = 20 * 60;
constexpr int MostFramesToWait = 60 * 60;

// Disabled until the last allocations of a steady frame are gone (docs/performance.md lists them:
// the wheel solver's small vectors, the messages published every frame, each a new shared object
// for the hub, and the HUD's text layout). Run it with
// --gtest_also_run_disabled_tests to see the count.
TEST(SteadyFrameAllocationTest, DISABLED_SixHundredSteadyFramesOfADriveAllocateNothing) {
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

    if (const char* traces = std::getenv("KESTRANE_TRACE_ALLOCATIONS")) {
        void* warmUp[1];
        backtrace(warmUp, 1);  // its first call allocates
        tracesLeft = std::atoi(traces);
    }
    int steadyFrames = 0;
    size_t steadyAllocations = 0;
    size_t steadyBytes = 0;
    for (int frame = 0; frame < MostFramesToWait && steadyFrames < SteadyFramesCounted; ++frame) {
        const uint64_t changesBefore = runtime.SceneChanges();
        allocations = 0;
        bytesAllocated = 0;
        counting = true;
        driver.Frame();
        counting = false;
        if (runtime.SceneChanges() != changesBefore) continue;  // a piece arrived, a prop broke, ...
        ++steadyFrames;
        steadyAllocations += allocations;
        steadyBytes += bytesAllocated;
    }
    ASSERT_EQ(steadyFrames, SteadyFramesCounted) << "the drive kept changing the scene";
    ASSERT_EQ(GameManager::Instance()->GameState(), GameManager::GameStates::Running) << "still driving";
    EXPECT_EQ(steadyAllocations, 0u) << steadyBytes << " bytes in " << SteadyFramesCounted
                                     << " steady frames (KESTRANE_TRACE_ALLOCATIONS=N shows where)";
}

}  // namespace
}  // namespace Kestrane::App

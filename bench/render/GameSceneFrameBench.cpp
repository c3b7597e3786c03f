// One rendered frame of the game's own scene ("GameScene" with its world) at 1280x720 in SDL's
// offscreen driver, as the windowed game draws it: the run started (as the screens start it) and
// the autopilot driving, so the track, the vehicle and the HUD are all on screen. Reports the
// frame-time figures of --profile besides the mean.
//
// hud:1 is the game as it is; hud:0 the same run with the in-game canvas "GameUI" holding only the
// steering buttons (which the autopilot presses): every other child of the canvas, whatever it
// holds, is switched off once the run has started, so the difference is what the HUD adds to a
// frame (its components' updates, the canvas layout, the draw list and drawing it).
// end:1 times the screens after a run instead: the battery runs down, the run ends, and the frames
// are those of the grey death camera with the end screen over the world, left open as a player who
// reads it leaves it.
// cpuMsPerFrame is the process's CPU time a frame (the rasteriser's threads with the game's).
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GlRenderer.h"
#include "game/GameManager.h"

namespace {

// Loading, the screens up to the run, the countdown and the first metres of the track.
constexpr int MaxFramesToTheRun = 60 * 60;
constexpr int WarmUpFrames = 120;
// From the run's start until its battery is empty (25 s of driving) and the vehicle has stopped.
constexpr int MaxFramesToTheEnd = 60 * 90;
// From the run's end until the end screen has come in and its opening animation is over.
constexpr int EndScreenFrames = 60 * 5;

/// Switches off every child of the in-game canvas but the steering buttons.
void LeaveOnlyTheSteeringButtons(Engine::Runtime& runtime) {
    Engine::GameObject* canvas = runtime.Find("/GameUI");
    if (!canvas) return;
    for (Engine::Transform* child : canvas->transform().Children()) {
        const std::string& name = child->gameObject().Name();
        if (name != "SteerLeft" && name != "SteerRight") child->gameObject().SetActive(false);
    }
}

/// CPU seconds of the whole process so far: the game's thread and the software rasteriser's. Less
/// disturbed by other work on the machine than the wall clock, which counts the waits for a core.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Quads the canvases drew in the last frame.
double UiQuads(const Engine::UiDrawList& list) {
    return static_cast<double>(list.vertices.size() / 4);
}

void BM_GameSceneFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    auto window = Engine::Window::Open({.title = "Kestrane scene bench", .vsync = false}, error);
    if (!window) {
        state.SkipWithError(("no GL ES context: " + error).c_str());
        return;
    }
    Kestrane::App::AppOptions options;
    options.seed = 1;
    const bool endScreen = state.range(1) != 0;
    options.battery =
        endScreen;  // a run's frames all belong to one long drive; the end comes with the battery
    options.dataDir = (std::filesystem::temp_directory_path() / "kestrane-scene-bench").string();
    {
        Kestrane::App::GameSession session(options);
        Engine::Runtime& runtime = session.Runtime();
        auto renderer = std::make_unique<Engine::GlRenderer>(runtime);
        Engine::GlRenderer& gl = *renderer;
        gl.SetUiDrawList(&session.Canvases().DrawList());
        session.UseRenderer(std::move(renderer));
        // The driver presses the screens' buttons as a player would and steers along the track.
        Kestrane::App::HeadlessDriver driver(session, "drive");
        gl.SetTargetSize(window->DrawableSize());
        session.Canvases().SetScreenSize(window->DrawableSize());
        std::function<void()> frame = [&] {
            driver.Frame();
            glFinish();
            window->SwapBuffers();
        };
        if (!driver.PlayUntil(Kestrane::GameManager::GameStates::Running, MaxFramesToTheRun)) {
            state.SkipWithError("the run never started");
            return;
        }
        if (state.range(0) == 0) LeaveOnlyTheSteeringButtons(runtime);
        if (endScreen) {
            if (!driver.PlayUntil(Kestrane::GameManager::GameStates::Dead, MaxFramesToTheEnd)) {
                state.SkipWithError("the run never ended");
                return;
            }
            // Past the driver from here: it would close the end screen as a player does.
            frame = [&] {
                runtime.Frame(Kestrane::App::HeadlessDriver::FrameSeconds);
                glFinish();
                window->SwapBuffers();
            };
            for (int opening = 0; opening < EndScreenFrames; ++opening) frame();
        }
        for (int warmUp = 0; warmUp < WarmUpFrames; ++warmUp) frame();

        Engine::FrameProfile profile;
        runtime.SetProfile(&profile);
        const double cpuStart = ProcessCpuSeconds();
        for (auto _ : state) {
            profile.BeginFrame();
            frame();
            profile.Mark(Engine::FrameMoment::Swap);
            profile.EndFrame();
        }
        const double cpuSeconds = ProcessCpuSeconds() - cpuStart;
        runtime.SetProfile(nullptr);
        state.counters["cpuMsPerFrame"] = 1000.0 * cpuSeconds / static_cast<double>(profile.FrameCount());
        state.counters["drawCalls"] = gl.DrawCallsLastFrame();
        state.counters["uiQuads"] = UiQuads(session.Canvases().DrawList());
        state.counters["p50Ms"] = profile.PercentileMs(0.5);
        state.counters["p99Ms"] = profile.PercentileMs(0.99);
        state.counters["maxMs"] = profile.PercentileMs(1.0);
        state.counters["updateMs"] = profile.MeanMomentMs(Engine::FrameMoment::Update);
        state.counters["renderMs"] = profile.MeanMomentMs(Engine::FrameMoment::Render);
        state.counters["swapMs"] = profile.MeanMomentMs(Engine::FrameMoment::Swap);
        state.counters["framesOver16.7ms"] = static_cast<double>(profile.SlowFrames());
    }
    std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(BM_GameSceneFrame)
    ->ArgNames({"hud", "end"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

#include "app/WindowedGame.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>

#include "app/GameSession.h"
#include "app/ScreenFlowStandIn.h"
#include "app/SteeringLog.h"
#include "engine/core/FrameProfile.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GlRenderer.h"

namespace Kestrane::App {
namespace {

/// "screenshot-20240501-120000.png" in the persistent folder; a number is added if taken within
/// the same second.
std::filesystem::path ScreenshotPath(const std::string& folder) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::filesystem::path path =
        std::filesystem::path(folder) / ("screenshot-" + std::string(stamp) + ".png");
    for (int copy = 2; std::filesystem::exists(path); ++copy)
        path = std::filesystem::path(folder) /
               ("screenshot-" + std::string(stamp) + "-" + std::to_string(copy) + ".png");
    return path;
}

}  // namespace

int RunWindowed(const AppOptions& options) {
    std::string error;
    std::unique_ptr<Engine::Window> window = Engine::Window::Open({}, error);
    if (!window) {
        std::fprintf(stderr,
                     "kestrane: %s; run it on a desktop (or under xvfb-run), or play without a window: "
                     "kestrane --headless\n",
                     error.c_str());
        return 1;
    }
    GameSession session(options);
    Engine::Runtime& runtime = session.Runtime();
    auto renderer = std::make_unique<Engine::GlRenderer>(runtime);
    Engine::GlRenderer& gl = *renderer;
    gl.SetUiDrawList(&session.Canvases().DrawList());
    session.UseRenderer(std::move(renderer));
    runtime.CreateGameObject("ScreenFlowStandIn")->AddComponent<ScreenFlowStandIn>();
    std::optional<SteeringLog> steeringLog;
    if (options.logSteering) steeringLog.emplace(stdout);

    Engine::FrameProfile profile;
    if (options.profile) runtime.SetProfile(&profile);
    Engine::FramePacer pacer(options.fps, window->RefreshRate());

    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    for (int64_t frames = 0; !runtime.QuitRequested() && (!options.frames || frames < *options.frames);
         ++frames) {
        Engine::WindowEvents events = window->PumpEvents(runtime.Input());
        if (events.quitRequested) break;
        if (events.wentToBackground) session.PauseForBackground();
        if (runtime.Input().GetKeyDown(Engine::Key::F11)) window->ToggleFullscreen();
        if (runtime.Input().GetKeyDown(Engine::Key::F12))
            gl.CaptureScreenshot(ScreenshotPath(session.Platform().Folders().PersistentFolder()));
        gl.SetTargetSize(window->DrawableSize());
        session.Canvases().SetScreenSize(window->DrawableSize());

        Clock::time_point now = Clock::now();
        if (options.profile) profile.BeginFrame();
        runtime.Frame(std::chrono::duration<float>(now - last).count());
        last = now;
        window->SwapBuffers();
        if (options.profile) {
            profile.Mark(Engine::FrameMoment::Swap);
            profile.EndFrame();
        }
        pacer.AfterSwap();
        if (steeringLog) steeringLog->Refresh();
    }
    runtime.SetProfile(nullptr);
    if (options.profile) std::printf("%s\n", profile.SummaryLine().c_str());
    return 0;
}

}  // namespace Kestrane::App

#include "app/WindowedGame.h"

#include <cstdio>

#include "engine/platform/Window.h"
#include "engine/render/gl/GlRenderer.h"
#include "services/ScreenshotManager.h"

namespace Kestrane::App {

std::unique_ptr<WindowedGame> WindowedGame::Open(const AppOptions& options) {
    std::string error;
    std::unique_ptr<Engine::Window> window = Engine::Window::Open({}, error);
    if (!window) {
        std::fprintf(stderr,
                     "kestrane: %s; run it on a desktop (or under xvfb-run), or play without a window: "
                     "kestrane --headless\n",
                     error.c_str());
        return nullptr;
    }
    return std::unique_ptr<WindowedGame>(new WindowedGame(options, std::move(window)));
}

WindowedGame::WindowedGame(const AppOptions& options, std::unique_ptr<Engine::Window> window)
    : _window(std::move(window)),
      _profiling(options.profile),
      _pacer(options.fps, _window->RefreshRate()),
      _session(options),
      _frameLimit(options.frames) {
    auto renderer = std::make_unique<Engine::GlRenderer>(_session.Runtime());
    _gl = renderer.get();
    _gl->SetUiDrawList(&_session.Canvases().DrawList());
    _session.UseRenderer(std::move(renderer));
    if (options.logSteering) _steeringLog.emplace(stdout);
    if (!options.captureTour.empty()) {
        _captureTour.emplace(options.captureTour);
        _gl->SetUiDrawList(nullptr);  // pictures of the world, without the screens over it
    }
    if (_profiling) _session.Runtime().SetProfile(&_profile);
    if (options.autopilot != "idle") _autopilot.emplace(options.autopilot);
    _last = Clock::now();  // the first frame's time starts after the loading
}

// The session (and with it the GL renderer) goes before the window that holds the GL context.
WindowedGame::~WindowedGame() {
    _session.Runtime().SetProfile(nullptr);
    if (_profiling) std::printf("%s\n", _profile.SummaryLine().c_str());
}

bool WindowedGame::Frame() {
    Engine::Runtime& runtime = _session.Runtime();
    if (runtime.QuitRequested() || (_frameLimit && _frames >= *_frameLimit)) return false;
    Engine::WindowEvents events = _window->PumpEvents(runtime.Input());
    if (events.quitRequested) return false;
    if (events.wentToBackground) _session.PauseForBackground();
    if (runtime.Input().GetKeyDown(Engine::Key::F11)) _window->ToggleFullscreen();
    if (runtime.Input().GetKeyDown(Engine::Key::F12)) {
        if (ScreenshotManager* screenshots = ScreenshotManager::Instance()) screenshots->SaveScreenshot();
    }
    if (_autopilot) _autopilot->Drive(runtime);
    _gl->SetTargetSize(_window->DrawableSize());
    _session.Canvases().SetScreenSize(_window->DrawableSize());

    Clock::time_point now = Clock::now();
    if (_profiling) _profile.BeginFrame();
    runtime.Frame(std::chrono::duration<float>(now - _last).count());
    _last = now;
    _window->SwapBuffers();
    if (_profiling) {
        _profile.Mark(Engine::FrameMoment::Swap);
        _profile.EndFrame();
    }
    if (_steeringLog) _steeringLog->Refresh();
    ++_frames;
    if (_captureTour && !_captureTour->Frame(runtime)) return false;
    return true;
}

void WindowedGame::Pace() {
    _pacer.AfterSwap();
}

int RunWindowed(const AppOptions& options) {
    std::unique_ptr<WindowedGame> game = WindowedGame::Open(options);
    if (!game) return 1;
    return RunFrameLoop(std::move(game));
}

}  // namespace Kestrane::App

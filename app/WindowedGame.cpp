/*
 * Loads the session while the window opens, then runs it a frame at a time, either played from the
 * window's input or watched from a replay. When playing, Frame pumps events, records the ticks and
 * input, steps the runtime and presents the picture; a finished run comes back through
 * RunFinished. When watching, WatchFrame lets the viewer step the game instead. The destructor
 * calls Finish to write out a run still under way.
 */
#include "app/WindowedGame.h"

#include <cstdio>
#include <future>

#include "engine/core/WorkerLaunch.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GlRenderer.h"
#include "game/GameManager.h"
#include "replay/FrameClock.h"
#include "services/ScreenshotManager.h"

namespace Kestrane::App {

std::unique_ptr<WindowedGame> WindowedGame::Open(const AppOptions& options) {
    // The game loads on a worker while the window and its GL context open (each about 100 ms
    // under Xvfb, most of the time to the first picture); the loading needs no window, and it
    // starts only once there is a display, so that a start without one says so alone.
    std::future<Loaded> loading;
    Engine::Window::Options windowOptions;
    windowOptions.displayFound = [&] {
        // The worker refers to `options`, so the caller's object must outlive it. Both returns of
        // Open come after the worker has ended, by wait or by get.
        loading = std::async(Engine::WorkerLaunch, [&options] { return Load(options); });
    };
    std::string error;
    std::unique_ptr<Engine::Window> window = Engine::Window::Open(windowOptions, error);
    if (!window) {
        // The future is valid only if a display was found and loading began; waiting on an empty
        // one is not allowed.
        if (loading.valid()) loading.wait();
        std::fprintf(stderr,
                     "kestrane: %s; run it on a desktop (or under xvfb-run), or play without a window: "
                     "kestrane --headless\n",
                     error.c_str());
        return nullptr;
    }
    // An exception thrown by Load comes out of get() here, on the caller's thread. A window that
    // opens must have called displayFound, since get() needs a valid future.
    return std::unique_ptr<WindowedGame>(new WindowedGame(options, std::move(window), loading.get()));
}

WindowedGame::Loaded WindowedGame::Load(const AppOptions& options) {
    Loaded loaded;
    if (!options.replay.empty()) loaded.replay = std::make_unique<ReplaySetup>(options);
    // Exactly one of the replay and the recording is made. The constructor and Finish choose
    // between watching and playing by which one is there.
    if (!loaded.replay) loaded.recording.emplace(options);
    loaded.session = std::make_unique<GameSession>(loaded.replay ? loaded.replay->SessionOptions() : options);
    return loaded;
}

// Members are built in the order the header declares them: the pacer can ask _window for its
// refresh rate, and _session binds to a session already moved in.
WindowedGame::WindowedGame(const AppOptions& options, std::unique_ptr<Engine::Window> window, Loaded loaded)
    : _window(std::move(window)),
      _profiling(options.profile),
      _pacer(options.fps, _window->RefreshRate()),
      _recordFile(options.record),
      _replay(std::move(loaded.replay)),
      _recording(std::move(loaded.recording)),
      _loadedSession(std::move(loaded.session)),
      _session(*_loadedSession),
      _frameLimit(options.frames) {
    auto renderer = std::make_unique<Engine::GlRenderer>(_session.Runtime());
    // Taken before ownership moves to the session, so the pointer is good only while the session
    // keeps this renderer.
    _gl = renderer.get();
    _gl->SetUiDrawList(&_session.Canvases().DrawList());
    _session.UseRenderer(std::move(renderer));
    if (options.logSteering) _steeringLog.emplace(stdout);
    if (!options.captureTour.empty()) {
        _captureTour.emplace(options.captureTour);
        _gl->SetUiDrawList(nullptr);  // pictures of the world, without the screens over it
    }
    if (_replay) {
        _viewer.emplace(_session, *_gl, _replay->Recording());
    } else {
        _tallies.emplace(_session);
        // The callback holds `this`, so the object must not move; Open hands it out behind a
        // unique_ptr.
        _tallies->runFinished = [this](const std::string& line) { RunFinished(line); };
    }
    if (_profiling) _session.Runtime().SetProfile(&_profile);
    if (options.startedAt) _profile.SetProcessStart(*options.startedAt);
    if (options.autopilot != "idle") _autopilot.emplace(options.autopilot);
    _last = Clock::now();  // the first frame's time starts after the loading
}

// The session (and with it the GL renderer) goes before the window that holds the GL context.
WindowedGame::~WindowedGame() {
    // Comes first, while the session, tallies and recording that the last replay is made from
    // still exist.
    Finish();
    _session.Runtime().SetProfile(nullptr);
    if (_profiling) std::printf("%s\n", _profile.SummaryLine().c_str());
}

bool WindowedGame::Frame() {
    Engine::Runtime& runtime = _session.Runtime();
    // With --frames 3 the calls that find _frames at 0, 1 and 2 go on, and the next one returns
    // false; Present does the counting.
    if (runtime.QuitRequested() || (_frameLimit && _frames >= *_frameLimit)) return false;
    Clock::time_point now = Clock::now();
    const double realSeconds = std::chrono::duration<double>(now - _last).count();
    _last = now;
    if (_viewer) return WatchFrame(_window->PumpEvents(_viewerKeys), realSeconds);
    Engine::WindowEvents events = _window->PumpEvents(runtime.Input());
    if (events.quitRequested) return false;
    if (events.wentToBackground) _session.PauseForBackground();
    if (runtime.Input().GetKeyDown(Engine::Key::F11)) _window->ToggleFullscreen();
    if (runtime.Input().GetKeyDown(Engine::Key::F12)) {
        if (ScreenshotManager* screenshots = ScreenshotManager::Instance()) screenshots->SaveScreenshot();
    }
    // Runs before the recorder reads the input, so anything the autopilot sets there is recorded
    // too.
    if (_autopilot) _autopilot->Drive(runtime);
    _gl->SetTargetSize(_window->DrawableSize());
    _session.Canvases().SetScreenSize(_window->DrawableSize());

    if (_profiling) _profile.BeginFrame();
    const uint32_t ticks = Replay::FrameClock::TicksOf(realSeconds);
    // Taken before the step and from the same whole ticks the step gets. Stepping by realSeconds
    // instead would make the game differ from its recording by the rounding.
    _recording->Recorder().Take(ticks, runtime.Input(), _window->DrawableSize(), events.wentToBackground);
    runtime.Frame(Replay::FrameClock::Seconds(ticks));
    if (_tallies->AfterFrame()) _recording->Recorder().MarkRunStart();
    Present();
    if (_captureTour && !_captureTour->Frame(runtime)) return false;
    return true;
}

// Shared by playing and watching, so the frame limit counts both. The swap is marked before the
// profile's frame closes, and the steering log prints after it, outside the measured time.
void WindowedGame::Present() {
    _window->SwapBuffers();
    if (_profiling) {
        _profile.Mark(Engine::FrameMoment::Swap);
        _profile.EndFrame();
    }
    if (_steeringLog) _steeringLog->Refresh();
    ++_frames;
}

bool WindowedGame::WatchFrame(Engine::WindowEvents events, double realSeconds) {
    if (events.quitRequested || _viewerKeys.GetKeyDown(Engine::Key::Escape)) return false;
    if (_viewerKeys.GetKeyDown(Engine::Key::F11)) _window->ToggleFullscreen();
    // The recorded screen, whatever the window's: the layout and the cameras must be the recorded ones.
    _gl->SetTargetSize(_viewer->ScreenSize());
    if (_profiling) _profile.BeginFrame();
    _viewer->Frame(_viewerKeys, realSeconds);
    // Closed only after the Escape and F11 tests and the viewer have read this frame's keys.
    _viewerKeys.EndFrame();
    Present();
    return true;
}

void WindowedGame::RunFinished(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    // Added before encoding, so the replay is given this run's own line along with the earlier
    // ones.
    _printed.push_back(line);
    GameManager* manager = GameManager::Instance();
    // A tie counts as best: a score of 500 against a high score of 500 passes and 499 does not. A
    // score of 0 never passes, even when the high score is 0.
    const bool best = manager && manager->SessionStats.Score > 0 &&
                      manager->SessionStats.Score >= manager->SessionStats.HighScore;
    _replays.Keep(ReplaysFolder(), _recording->Encode(_session, _printed), best);
}

void WindowedGame::Finish() {
    // A watched replay has no recording, and no tallies for CutLine either.
    if (!_recording) return;
    // The run under way, once it has begun: the menus and the terms are no run.
    GameManager* manager = GameManager::Instance();
    const auto state = manager ? manager->GameState() : GameManager::GameStates::None;
    if (state != GameManager::GameStates::MainMenu && state != GameManager::GameStates::TOS &&
        state != GameManager::GameStates::None) {
        const std::string line = _tallies->CutLine();
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        _printed.push_back(line);
        // A cut run is never kept as the best, whatever its score.
        _replays.Keep(ReplaysFolder(), _recording->Encode(_session, _printed), false);
    }
    // Written whether or not a run was under way.
    if (!_recordFile.empty()) _replays.Save(_recordFile, _recording->Encode(_session, _printed));
    _replays.Wait();
}

std::filesystem::path WindowedGame::ReplaysFolder() {
    return std::filesystem::path(_session.Platform().Folders().PersistentFolder()) / "replays";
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

#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/AppOptions.h"
#include "app/Autopilot.h"
#include "app/CaptureTour.h"
#include "app/GameSession.h"
#include "app/ReplaySetup.h"
#include "app/ReplayStore.h"
#include "app/ReplayViewer.h"
#include "app/RunTallies.h"
#include "app/SessionRecording.h"
#include "app/SteeringLog.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Input.h"
#include "engine/platform/FramePacer.h"

namespace Engine {
struct WindowEvents;
class Window;
class GlRenderer;
}  // namespace Engine

namespace Kestrane::App {

/// The game in a window: real time, keyboard, mouse and touch. The desktop loops over its frames;
/// a web page has the browser call Frame once per display refresh. Each frame's step is the real
/// time since the last, rounded to the replays' ticks; the session is recorded, each finished run's
/// session line printed and its replay kept in the data folder's replays/, and at exit the line of
/// the run under way (reason "cut"), as a headless session prints them. With a replay to watch
/// (--replay) the window shows it instead (ReplayViewer) and records nothing.
class WindowedGame {
public:
    /// Opens the window and loads the game, or returns null after saying in one line why (no
    /// display: pointing to the headless mode).
    static std::unique_ptr<WindowedGame> Open(const AppOptions& options);
    ~WindowedGame();

    /// One frame: window events, the game's frame, drawing. False once the game is to end (the
    /// window closed, the game quit, or --frames reached).
    bool Frame();
    /// After a frame on the desktop: holds the frame rate to the display's refresh when its swaps
    /// do not (or to --fps), asleep. A browser paces its animation frames itself.
    void Pace();

private:
    /// What the game loads before its first frame (the replay to watch or the recording, and the
    /// session), made on a worker while the window opens.
    struct Loaded {
        std::unique_ptr<ReplaySetup> replay;
        std::optional<SessionRecording> recording;  // made before the session: it reads the saved files
        std::unique_ptr<GameSession> session;
    };
    static Loaded Load(const AppOptions& options);
    WindowedGame(const AppOptions& options, std::unique_ptr<Engine::Window> window, Loaded loaded);
    bool WatchFrame(Engine::WindowEvents events, double realSeconds);
    /// The drawn frame to the screen, its profile closed and counted.
    void Present();
    void RunFinished(const std::string& line);
    /// The session's lines so far and, with --record, its replay; at exit.
    void Finish();
    std::filesystem::path ReplaysFolder();

    using Clock = std::chrono::steady_clock;
    std::unique_ptr<Engine::Window> _window;
    bool _profiling = false;
    Engine::FrameProfile _profile;  // outlives the session that marks it
    Engine::FramePacer _pacer;
    std::string _recordFile;
    std::unique_ptr<ReplaySetup> _replay;  // the replay to watch; null when playing
    std::optional<SessionRecording> _recording;
    std::unique_ptr<GameSession> _loadedSession;
    GameSession& _session;
    std::optional<RunTallies> _tallies;  // while playing; a watched replay counts its own
    std::optional<ReplayViewer> _viewer;
    Engine::Input _viewerKeys;  // the watcher's keys, kept from the game
    std::vector<std::string> _printed;
    ReplayStore _replays;               // after the session's pieces it writes from
    Engine::GlRenderer* _gl = nullptr;  // owned by the session
    std::optional<SteeringLog> _steeringLog;
    std::optional<CaptureTour> _captureTour;
    std::optional<Autopilot>
        _autopilot;  // --autopilot drive or tricks: it drives, the screens are the player's
    std::optional<int64_t> _frameLimit;
    int64_t _frames = 0;
    Clock::time_point _last;
};

/// Runs the game in a window until it ends; returns the exit code.
int RunWindowed(const AppOptions& options);

/// Drives the game's frames until Frame returns false: a loop on the desktop, the browser's
/// animation frames in a web page (where it returns at once and the page keeps the game).
int RunFrameLoop(std::unique_ptr<WindowedGame> game);

}  // namespace Kestrane::App

#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/AppOptions.h"
#include "app/Autopilot.h"
#include "app/CaptureTour.h"
#include "app/GameSession.h"
#include "app/SteeringLog.h"
#include "engine/core/FrameProfile.h"
#include "engine/platform/FramePacer.h"

namespace Engine {
class Window;
class GlRenderer;
}  // namespace Engine

namespace Kestrane::App {

/// The game in a window: real time, keyboard, mouse and touch. The desktop loops over its frames;
/// a web page has the browser call Frame once per display refresh.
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
    WindowedGame(const AppOptions& options, std::unique_ptr<Engine::Window> window);

    using Clock = std::chrono::steady_clock;
    std::unique_ptr<Engine::Window> _window;
    bool _profiling = false;
    Engine::FrameProfile _profile;  // outlives the session that marks it
    Engine::FramePacer _pacer;
    GameSession _session;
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

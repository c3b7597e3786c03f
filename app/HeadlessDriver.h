#pragma once

#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/ScreenPilot.h"
#include "game/GameManager.h"

namespace Kestrane::App {

class GameSession;
class SessionTally;

/// What a headless run adds to a session: a tally of each run, the hand that presses the screens'
/// buttons and the autopilot. Each Frame() lets them touch the controls, then runs one frame of
/// exactly 1/60 s. Every load of the scene gets a fresh tally; when a run's end screen closes, its
/// session line is kept (FinishedRuns). The binary's runner and the long in-process runs of the
/// tests share it.
class HeadlessDriver {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    HeadlessDriver(GameSession& session, const std::string& autopilot);

    void Frame();
    /// Frames until the (current) game manager is in `state`, at most maxFrames; whether it got there.
    /// From an empty data folder the way to Running goes through the terms panel and a new load.
    bool PlayUntil(GameManager::GameStates state, int maxFrames);
    /// The tally of the scene now loaded.
    SessionTally* Tally() const { return _tally; }
    /// The session lines of the runs finished so far, oldest first.
    const std::vector<std::string>& FinishedRuns() const { return _finishedRuns; }
    /// The last finished run has been left: its scene was loaded anew (at once after its end screen,
    /// or once the advertisement that the end screen brought up has been closed).
    bool LastFinishedRunLeft() const;
    /// The line of the run under way, ended early: reason "cut".
    std::string CutLine();

private:
    void AddTally();

    GameSession& _session;
    SessionTally* _tally = nullptr;  // on the driver's object in the current scene
    int _sceneLoads = 0;             // the scene loads when the current scene came up
    int _lastFinishedLoad = -1;      // ... when the last finished run's scene came up
    Autopilot _autopilot;
    ScreenPilot _screens;
    std::vector<std::string> _finishedRuns;
};

}  // namespace Kestrane::App

#pragma once

#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/RunTallies.h"
#include "app/ScreenPilot.h"
#include "game/GameManager.h"

namespace Kestrane::App {

class GameSession;
class RunRecorder;
class SessionTally;

/// What a headless run adds to a session: a tally of each run (RunTallies), the hand that presses
/// the screens' buttons and the autopilot. Each Frame() lets them touch the controls, then runs one
/// frame of exactly 1/60 s, recorded when a recorder is given. The binary's runner and the long
/// in-process runs of the tests share it.
class HeadlessDriver {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    HeadlessDriver(GameSession& session, const std::string& autopilot, RunRecorder* recorder = nullptr);

    void Frame();
    /// Frames until the (current) game manager is in `state`, at most maxFrames; whether it got there.
    /// From an empty data folder the way to Running goes through the terms panel and a new load.
    bool PlayUntil(GameManager::GameStates state, int maxFrames);
    /// The tally of the scene now loaded.
    SessionTally* Tally() const { return _tallies.Tally(); }
    /// The session lines of the runs finished so far, oldest first.
    const std::vector<std::string>& FinishedRuns() const { return _tallies.FinishedRuns(); }
    /// See RunTallies::LastFinishedRunLeft.
    bool LastFinishedRunLeft() const { return _tallies.LastFinishedRunLeft(); }
    /// The line of the run under way, ended early: reason "cut".
    std::string CutLine() { return _tallies.CutLine(); }

private:
    GameSession& _session;
    RunRecorder* _recorder;  // null: not recorded
    RunTallies _tallies;
    Autopilot _autopilot;
    ScreenPilot _screens;
};

}  // namespace Kestrane::App

#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Kestrane::App {

class GameSession;
class SessionTally;

/// A tally of each run of a session and the session lines of the runs finished: every load of the
/// scene gets a fresh SessionTally; when a run's end screen closes, its line is kept. The headless
/// runner, the windowed game and the replays all count runs this way, so they print the same lines.
class RunTallies {
public:
    explicit RunTallies(GameSession& session);

    /// After each frame: a new load of the scene (a new run, or after the terms were accepted) gets
    /// its tally. Returns whether the scene was loaded anew.
    bool AfterFrame();
    /// The tally of the scene now loaded.
    SessionTally* Tally() const { return _tally; }
    /// The session lines of the runs finished so far, oldest first.
    const std::vector<std::string>& FinishedRuns() const { return _finishedRuns; }
    /// The last finished run has been left: its scene was loaded anew (at once after its end screen,
    /// or once the advertisement that the end screen brought up has been closed).
    bool LastFinishedRunLeft() const;
    /// The line of the run under way, ended early: reason "cut".
    std::string CutLine();

    /// Called with each finished run's line, as it is kept.
    std::function<void(const std::string& line)> runFinished;

private:
    void AddTally();

    GameSession& _session;
    SessionTally* _tally = nullptr;  // on its own object in the current scene
    int _sceneLoads = 0;             // the scene loads when the current scene came up
    int _lastFinishedLoad = -1;      // ... when the last finished run's scene came up
    std::vector<std::string> _finishedRuns;
};

}  // namespace Kestrane::App

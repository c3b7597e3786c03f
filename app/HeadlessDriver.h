#pragma once

#include <string>

#include "app/Autopilot.h"

namespace Kestrane::App {

class GameSession;
class SessionTally;

/// What a headless run adds to a session: the tally of the track, the stand-in for the screens
/// and the autopilot. Each Frame() lets the autopilot touch the controls, then runs one frame of
/// exactly 1/60 s. The binary's runner and the long in-process runs of the tests share it.
class HeadlessDriver {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    HeadlessDriver(GameSession& session, const std::string& autopilot);

    void Frame();
    SessionTally* Tally() const { return _tally; }

private:
    GameSession& _session;
    SessionTally* _tally = nullptr;  // on the driver's object in the scene
    Autopilot _autopilot;
};

}  // namespace Kestrane::App

#pragma once

#include <glm/vec2.hpp>

#include "replay/Replay.h"

namespace Kestrane::App {

class GameSession;

/// Plays a recording's frames into a session as they were taken: before each frame, its input calls
/// into Engine::Input, the screen the recorded window had (the canvas's layout and the cameras'
/// aspect, as the window's renderer sets them), and the pause a trip to the background caused.
class ReplayFeeder {
public:
    explicit ReplayFeeder(GameSession& session) : _session(session) {}

    /// Feeds the frame's inputs; returns the step to run the frame with.
    float Feed(const Replay::Frame& frame);
    /// The recorded window's drawable size so far; zero for a headless recording.
    glm::ivec2 Screen() const { return _screen; }

private:
    void SizeCameras();

    GameSession& _session;
    glm::ivec2 _screen{0};  // zero: a headless recording, each canvas on its own size
};

}  // namespace Kestrane::App

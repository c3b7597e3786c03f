#pragma once

#include <cstdio>

namespace Kestrane::App {

/// `--log-steering`: after each frame, prints one line for every steering button the player's
/// vehicle controller took as pressed or released ("steering: Left", "steering: LeftRelease",
/// "steering: Right", "steering: RightRelease"), and "steering: ready" once the run is going with a
/// vehicle in play. It reads the controller's own held flags, so a line means the press reached the
/// vehicle, not merely the button. Window tests read these lines.
class SteeringLog {
public:
    explicit SteeringLog(std::FILE* out) : _out(out) {}

    /// Call after each frame.
    void Refresh();

private:
    std::FILE* _out;
    bool _ready = false;
    bool _left = false;
    bool _right = false;
};

}  // namespace Kestrane::App

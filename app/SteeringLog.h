#pragma once

#include <cstdio>
#include <string_view>

namespace Kestrane::App {

/// `--log-steering`: after each frame, prints one line for every steering button the player's
/// vehicle controller took as pressed or released ("steering: Left", "steering: LeftRelease",
/// "steering: Right", "steering: RightRelease"), and "steering: ready" once the run is going with a
/// vehicle in play. It reads the controller's own held flags, so a line means the press reached the
/// vehicle, not merely the button. It also prints "state: TOS", "state: MainMenu", ... whenever the
/// game state changes (a new load of the scene starts again from "state: None", after "world:
/// Meadow(Clone)"), so a window test knows which screen is up, and "vehicle: Truck(Clone)" whenever
/// another vehicle is placed. Window tests read these lines.
class SteeringLog {
public:
    explicit SteeringLog(std::FILE* out) : _out(out) {}

    /// Call after each frame.
    void Refresh();

private:
    void LogState();

    std::FILE* _out;
    const void* _manager = nullptr;  // the game manager whose state was printed last
    std::string_view _state;
    const void* _vehicle = nullptr;  // the live vehicle printed last
    bool _ready = false;
    bool _left = false;
    bool _right = false;
};

}  // namespace Kestrane::App

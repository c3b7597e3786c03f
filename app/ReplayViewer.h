#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/ReplayFeeder.h"
#include "app/RunTallies.h"
#include "app/ViewerHint.h"
#include "replay/Replay.h"

namespace Engine {
class GlRenderer;
class Input;
}  // namespace Engine

namespace Kestrane::App {

class GameSession;

/// Watches a replay in the window: the recorded frames played into the session with the HUD and
/// sound, at the recorded steps. The session before the recorded run's scene is played ahead
/// unseen; the last frame (the end screen's close, which loads the next scene) is left out, so
/// the end screen stays up with the recorded result. The viewer's own keys never reach the game:
/// Space pauses, Up and Down double or halve the speed (0.25x to 4x), Enter frees the camera, which
/// Left and Right (or A and D) then orbit around the car and W and S bring nearer or farther.
/// A hint on the left says the state and the keys (at the bottom edge over the end screen).
class ReplayViewer {
public:
    static constexpr std::array<double, 5> Speeds = {0.25, 0.5, 1, 2, 4};
    /// Recorded frames at most in one display frame (a slow window catches up no further).
    static constexpr int MaxFramesPerDisplayFrame = 8;
    /// Unseen frames played ahead in one display frame.
    static constexpr int SkipFramesPerDisplayFrame = 600;

    ReplayViewer(GameSession& session, Engine::GlRenderer& renderer, const Replay::Recording& recording);

    /// One display frame: the viewer's keys (`keys`, never the game's input), then the recorded
    /// frames the speed owes for `realSeconds`, or, when none is due, the last picture drawn again.
    void Frame(const Engine::Input& keys, double realSeconds);
    bool Ended() const { return _next >= _end; }
    /// The size to draw at: the recorded window's (the game's layout and the cameras' aspect must be
    /// the recorded ones), or a headless run's cameras' own size.
    glm::ivec2 ScreenSize() const;
    double Speed() const { return Speeds[_speed]; }
    bool Paused() const { return _paused; }

private:
    void HandleKeys(const Engine::Input& keys, double realSeconds);
    void PlayFrame();
    /// The free camera's pose around the car, or none while the game's camera shows.
    void AimView();
    std::vector<std::string> HintLines() const;
    /// The run is over: the death camera or the end screen shows, with no HUD at the bottom.
    static bool EndScreenShowing();
    /// The recorded run's result, from its session line ("Recorded: 153 points, 149 m, ended by cut").
    std::string RecordedResult() const;

    GameSession& _session;
    Engine::GlRenderer& _renderer;
    const Replay::Recording& _recording;
    // As in the recorded session: each scene gets its tally (an object and subscriptions of its own).
    RunTallies _tallies;
    ReplayFeeder _feeder;
    ViewerHint _hint;
    size_t _next = 0;  // the next recorded frame
    size_t _end = 0;   // the frames shown end before this one
    bool _paused = false;
    size_t _speed = 2;  // 1x
    double _owed = 0;   // recorded seconds the speed has made due
    bool _freeCamera = false;
    float _yaw = 0;       // degrees around the car, 0 behind it
    float _distance = 9;  // metres from the car
    float _pitch = 20;    // degrees down onto it
    std::string _result;  // RecordedResult(), shown once the replay has ended
};

}  // namespace Kestrane::App

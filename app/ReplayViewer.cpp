/*
 * Plays a recorded session at a chosen speed, with one call of Frame per display frame. Frame
 * takes the viewer's keys, sets the hint, rushes undrawn through what precedes the run, then plays
 * the recorded frames that have come due. Each passes through the feeder, the runtime and the
 * tallies, and moves _next on, the position that the skipping, the hint and the end test share.
 * When none is due the scene is only rendered again, which lets the free camera move during a
 * pause.
 */
#include "app/ReplayViewer.h"

#include <algorithm>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "engine/core/EulerAngles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/gl/GlRenderer.h"
#include "game/GameManager.h"
#include "replay/FrameClock.h"

namespace Kestrane::App {
namespace {

constexpr float OrbitDegreesPerSecond = 90;
constexpr float ZoomMetresPerSecond = 8;
constexpr float NearestMetres = 3;
constexpr float FarthestMetres = 40;
/// Half the orthographic view's height per metre of distance: at the start, about the game's own.
constexpr float OrthographicSizePerMetre = 0.9f;

std::string SpeedText(double speed) {
    char text[16];
    // Two significant digits give 0.25x and 0.5x; from 1 up no decimals are needed, as in 1x, 2x
    // and 4x.
    std::snprintf(text, sizeof text, speed < 1 ? "%.2gx" : "%.0fx", speed);
    return text;
}

}  // namespace

// _end is the index of the last frame, which is not played: with 100 frames it is 99, and frames 0
// to 98 play. An empty recording gets 0 and has ended at once, where size() - 1 would wrap to a
// huge index. The session, renderer and recording are held by reference and must outlive the
// viewer.
ReplayViewer::ReplayViewer(GameSession& session, Engine::GlRenderer& renderer,
                           const Replay::Recording& recording)
    : _session(session),
      _renderer(renderer),
      _recording(recording),
      _tallies(session),
      _feeder(session),
      _end(recording.frames.empty() ? 0 : recording.frames.size() - 1),
      _result(RecordedResult()) {
    _renderer.SetOverlayDrawList(&_hint.DrawList());
}

void ReplayViewer::Frame(const Engine::Input& keys, double realSeconds) {
    HandleKeys(keys, realSeconds);
    _hint.Show(HintLines(), ScreenSize(),
               EndScreenShowing() ? ViewerHint::Place::BottomEdge : ViewerHint::Place::BelowScorePanel);
    // The cap lets the window answer between batches: a run starting at frame 1500 is reached in
    // the third call, after 600, 600 and 300 frames. Pause and speed do not affect the skipping.
    if (_next < _recording.runStartFrame && _next < _end) {
        _renderer.SetDrawing(false);
        for (int frame = 0; frame < SkipFramesPerDisplayFrame && _next < _recording.runStartFrame && !Ended();
             ++frame)
            PlayFrame();
        _renderer.SetDrawing(true);
    }
    int played = 0;
    if (!_paused && !Ended()) {
        // What is not yet enough for a frame stays owed. At 0.5x, with display and recorded frames
        // both 1/60 s long, each call adds 1/120 s, so about every second call plays a frame.
        // Nothing is added during a pause, so resuming does not jump ahead.
        _owed += realSeconds * Speed();
        while (!Ended() && played < MaxFramesPerDisplayFrame &&
               _owed >= Replay::FrameClock::Seconds(_recording.frames[_next].ticks)) {
            _owed -= Replay::FrameClock::Seconds(_recording.frames[_next].ticks);
            AimView();
            PlayFrame();
            ++played;
        }
        if (played == MaxFramesPerDisplayFrame) _owed = 0;  // behind: the speed gives way, not the window
    }
    if (played == 0) {
        // Paused, ended or between slow-motion frames: the same moment, from the view as it is now.
        AimView();
        _renderer.Render();
    }
}

glm::ivec2 ReplayViewer::ScreenSize() const {
    // A headless run's cameras keep the size a camera starts with.
    static constexpr glm::ivec2 HeadlessCameraSize{1280, 720};
    return _feeder.Screen() == glm::ivec2(0) ? HeadlessCameraSize : _feeder.Screen();
}

// Feed runs first, as its result is the step for the runtime's frame, and the tallies see that
// frame finished. Callers check Ended() beforehand, because _next indexes the frames unchecked.
void ReplayViewer::PlayFrame() {
    _session.Runtime().Frame(_feeder.Feed(_recording.frames[_next]));
    _tallies.AfterFrame();
    ++_next;
}

void ReplayViewer::HandleKeys(const Engine::Input& keys, double realSeconds) {
    using Engine::Key;
    if (keys.GetKeyDown(Key::Space)) _paused = !_paused;
    if (keys.GetKeyDown(Key::Up) && _speed + 1 < Speeds.size()) ++_speed;
    // _speed is unsigned, so the test keeps it from wrapping below the slowest speed.
    if (keys.GetKeyDown(Key::Down) && _speed > 0) --_speed;
    if (keys.GetKeyDown(Key::Enter)) _freeCamera = !_freeCamera;
    // Yaw and distance are kept while the game's camera shows, so freeing the camera again returns
    // to the same view.
    if (!_freeCamera) return;
    const auto seconds = static_cast<float>(realSeconds);
    // Right and D together still count as 1, and opposite directions cancel out.
    const float turn = (keys.GetKey(Key::Right) || keys.GetKey(Key::D) ? 1.0f : 0.0f) -
                       (keys.GetKey(Key::Left) || keys.GetKey(Key::A) ? 1.0f : 0.0f);
    const float zoom = (keys.GetKey(Key::S) ? 1.0f : 0.0f) - (keys.GetKey(Key::W) ? 1.0f : 0.0f);
    _yaw += turn * OrbitDegreesPerSecond * seconds;
    // Holding S for half a second moves the view from 9 m to 13 m; the limits hold however long a
    // key is down.
    _distance = std::clamp(_distance + zoom * ZoomMetresPerSecond * seconds, NearestMetres, FarthestMetres);
}

void ReplayViewer::AimView() {
    GameManager* manager = GameManager::Instance();
    Engine::GameObject* car = manager ? manager->Player() : nullptr;
    // With no manager or no car there is nothing to orbit, so the game's camera shows although
    // _freeCamera stays set.
    if (!_freeCamera || !car) {
        _renderer.SetViewOverride(std::nullopt);
        return;
    }
    // Around the car's heading, so "behind" stays behind as it turns.
    const glm::vec3 target = car->transform().Position() + glm::vec3(0, 1, 0);
    const glm::vec3 forward = car->transform().Forward();
    // Only the horizontal part of the direction counts, so a car pitching in the air does not tilt
    // the view. Facing +z gives 0 degrees, facing +x gives 90.
    const float heading = glm::degrees(std::atan2(forward.x, forward.z));
    // The eye is set back from the target along this rotation. At the starting 20 degrees and 9 m
    // it sits about 8.5 m behind and 3.1 m above the target, with an orthographic size of 8.1.
    const glm::quat rotation = Engine::QuaternionFromEuler({_pitch, heading + _yaw, 0});
    // An orthographic camera (the game's) shows more of the world as the view draws back.
    _renderer.SetViewOverride(Engine::GlRenderer::ViewPose{target - rotation * glm::vec3(0, 0, _distance),
                                                           rotation, _distance * OrthographicSizePerMetre});
}

std::string ReplayViewer::RecordedResult() const {
    if (_recording.sessionLines.empty()) return {};
    // Exceptions are turned off, so text that is not JSON gives a discarded value, which is no
    // object, and the result stays empty.
    const nlohmann::json line = nlohmann::json::parse(_recording.sessionLines.back(), nullptr, false);
    if (!line.is_object()) return {};
    char text[160];
    std::snprintf(text, sizeof text, "Recorded: %d points, %.0f m, ended by %s", line.value("score", 0),
                  line.value("distance", 0.0), line.value("reason", std::string("?")).c_str());
    return text;
}

bool ReplayViewer::EndScreenShowing() {
    GameManager* manager = GameManager::Instance();
    return manager && (manager->GameState() == GameManager::GameStates::Dead ||
                       manager->GameState() == GameManager::GameStates::GameEndScreen);
}

std::vector<std::string> ReplayViewer::HintLines() const {
    std::string state = Ended()   ? "REPLAY: ended"
                        : _paused ? "REPLAY: paused"
                                  : "REPLAY: " + SpeedText(Speed());
    // Replaces even the paused text, since Frame skips to the run whether or not the viewer is
    // paused.
    if (_next < _recording.runStartFrame) state = "REPLAY: skipping to the run";
    state += "   seed " + std::to_string(_recording.header.seed);
    if (!_recording.header.vehicle.empty()) state += "   " + _recording.header.vehicle;
    const std::string orbit = "Left/Right orbit   W/S nearer, farther   ";
    if (Ended()) {
        // Nothing is left to pause or speed up. Over the end screen the result shares the first
        // line, since the bottom edge has room for two; during a run it takes its own, narrower.
        const std::string keys =
            _freeCamera ? orbit + "Enter game camera   Esc close" : "Enter free camera   Esc close";
        if (_result.empty()) return {state, keys};
        if (EndScreenShowing()) return {state + "   " + _result, keys};
        return {state, _result, keys};
    }
    return {state, "Space pause   Up/Down speed   Enter free camera",
            _freeCamera ? orbit + "Esc close" : "Esc close"};
}

}  // namespace Kestrane::App

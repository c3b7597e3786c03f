/*
 * Gathers what fed one frame into a list of events, hands that list to the writer, and packs the
 * frames into replay text on request. The frame count kept by the writer is the clock for run
 * starts, so Take belongs once before each frame, and a run start is marked between two Takes.
 */
#include "app/RunRecorder.h"

#include "app/ReplayEvents.h"
#include "engine/core/Input.h"

namespace Kestrane::App {

void RunRecorder::Take(uint32_t ticks, const Engine::Input& input, glm::ivec2 screen, bool background,
                       bool physicsSynced) {
    _events.clear();
    // The size goes in only when it changes. _screen starts at zero, so a run that passes zero
    // writes no size, while 1280x720 writes one event on its first frame and none until a resize.
    if (screen != _screen) {
        _events.push_back({Replay::Event::Kind::ScreenSize, 0, 0, static_cast<float>(screen.x),
                           static_cast<float>(screen.y)});
        _screen = screen;
    }
    if (background) _events.push_back({Replay::Event::Kind::Session, ReplayEvents::WentToBackground});
    if (physicsSynced) _events.push_back({Replay::Event::Kind::Session, ReplayEvents::PhysicsSynced});
    for (const Engine::InputCall& call : input.Calls()) _events.push_back(ReplayEvents::FromCall(call));
    _writer.AddFrame(ticks, _events);
}

std::string RunRecorder::Encode(const Replay::Header& header,
                                const std::vector<std::string>& sessionLines) const {
    // A recording that stops just as a new scene has come up ends with its last run, not the next.
    const bool newSceneUnplayed = _runStartFrame == _writer.FrameCount() && _runStartFrame > 0;
    // With runs started at frames 0, 600 and 900 and 900 frames taken, the last start equals the
    // count, so 600 is passed.
    return _writer.Encode(header, newSceneUnplayed ? _previousRunStart : _runStartFrame, sessionLines);
}

}  // namespace Kestrane::App

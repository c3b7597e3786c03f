#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "replay/ReplayWriter.h"

namespace Engine {
class Input;
}

namespace Kestrane::App {

/// Keeps a session as its replay while it plays: before each frame runs, its step and every input
/// call that fed it (the window's keys, pointer and controller, the autopilot's and the screen
/// hand's presses: all reach the game through Engine::Input). Packing a frame costs a few bytes
/// appended to memory; the file is made by Encode and written elsewhere, never in a frame.
class RunRecorder {
public:
    /// Before a frame runs: its step in ticks, the input latched for it, the screen the canvas lays
    /// out on (zero: a headless run, on each canvas's own reference size), whether the window
    /// has just gone to the background, and whether something between the frames (the autopilot's
    /// look at the road) made the physics take in its new colliders.
    void Take(uint32_t ticks, const Engine::Input& input, glm::ivec2 screen = {}, bool background = false,
              bool physicsSynced = false);
    /// The scene has been loaded anew: the next frame is the first of a run's scene.
    void MarkRunStart() {
        _previousRunStart = _runStartFrame;
        _runStartFrame = _writer.FrameCount();
    }

    uint64_t FrameCount() const { return _writer.FrameCount(); }
    /// The replay file of the frames so far, with the session lines its runs printed.
    std::string Encode(const Replay::Header& header, const std::vector<std::string>& sessionLines) const;

private:
    Replay::ReplayWriter _writer;
    std::vector<Replay::Event> _events;  // the frame's, kept to reuse its memory
    glm::ivec2 _screen{0};
    uint64_t _runStartFrame = 0;
    uint64_t _previousRunStart = 0;
};

}  // namespace Kestrane::App

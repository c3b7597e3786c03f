#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Kestrane::Replay {

/// One input the game took in a frame, in the order it came. The replay module knows nothing of the
/// engine: key and axis codes are the engine's own numbers, which the app maps both ways.
struct Event {
    enum class Kind : uint8_t {
        KeyDown,      // code: the key
        KeyUp,        // code: the key
        PointerDown,  // pointerId at (x, y) screen pixels
        PointerMove,
        PointerUp,
        Analog,      // code: the axis; x: its value, -1 to 1
        ScreenSize,  // x by y pixels: the screen the canvas lays out on changed
        Session,     // code 0: the window went to the background (a phone game would be paused);
                     // code 1: the physics took in its new colliders between frames (a query did)
    };
    static constexpr int KindCount = 8;

    Kind kind = Kind::KeyDown;
    uint8_t code = 0;
    int64_t pointerId = 0;
    float x = 0;
    float y = 0;

    bool operator==(const Event&) const = default;
};

/// One frame: its step in ticks (FrameClock) and the inputs latched before it ran.
struct Frame {
    uint32_t ticks = 0;
    std::vector<Event> events;

    bool operator==(const Frame&) const = default;
};

/// What a build needs to know before it plays a recording back: which build and data made it, and
/// everything outside the inputs that the run depends on.
struct Header {
    std::string gameVersion;
    uint64_t assetsHash = 0;
    std::string platform;  // "desktop", "android" or "ios"
    std::string world;     // the world every run was played on; empty: the game's own choice
    std::string vehicle;   // the vehicle of the recorded run (for the viewer)
    uint64_t seed = 0;
    /// Options of the command line that change play, as name and value ("autopilot" is not one:
    /// the autopilot's presses are in the frames).
    std::vector<std::pair<std::string, std::string>> settings;
    /// The player's saved files as the session found them (name and contents): the terms accepted,
    /// the vehicle chosen, the high score and the run counter all change what the run does.
    std::vector<std::pair<std::string, std::string>> savedFiles;

    bool operator==(const Header&) const = default;
};

/// A whole recording: the header, every frame from the session's first, and the session lines the
/// recorded runs printed (what a replay must print again).
struct Recording {
    Header header;
    std::vector<Frame> frames;
    /// The frame at which the recorded run's scene came up (a viewer skips ahead to it).
    uint64_t runStartFrame = 0;
    std::vector<std::string> sessionLines;

    bool operator==(const Recording&) const = default;
};

}  // namespace Kestrane::Replay

#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Kestrane::App {

/// The command line of the game binary.
struct AppOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string dataDir;  // persistent folder; empty: the platform's pref path
    std::string assetsDir;
    std::optional<uint64_t> seed;
    std::string platform = "desktop";
    std::optional<int64_t> frames;     // quit cleanly after this many frames
    std::string autopilot = "idle";    // headless driver: "idle", "drive" or "tricks"
    std::optional<double> maxSeconds;  // headless: game seconds of the whole session
    int64_t runs = 1;                  // headless: whole runs to play
    bool logSteering = false;          // print the steering presses the vehicle takes
    std::string world;                 // world template every run uses; empty: the game's own choice
    std::string vehicle;               // vehicle template every run drives; empty: the player's choice
    std::string
        captureTour;  // windowed: fly the camera over the track, capturing into this folder, then quit
    /// The battery drains and ends a run that finds no battery pick-up; off (--battery off), the
    /// gauge stays full: long drives that test something else.
    bool battery = true;
    bool loopbackAudio = false;  // tests: mix into the silent loopback device, to measure it
    bool profile = false;        // print the frame-time figures at exit
    std::optional<int> fps;      // windowed frame cap (0: none); default: the display's refresh
    std::string record;          // write the session's replay into this file at exit
    std::string replay;          // play this replay file instead of taking input
    bool verify = false;         // with replay: exit non-zero unless it prints the recorded lines
    /// When the program began (set by main, not by the command line): --profile times the first
    /// frame from it.
    std::optional<std::chrono::steady_clock::time_point> startedAt;

    /// Parses argv; throws std::invalid_argument with a message for the player on a bad option.
    static AppOptions Parse(const std::vector<std::string>& arguments);
    static std::string HelpText();
    /// The autopilot policies the headless runner knows.
    static bool IsAutopilot(const std::string& name) {
        return name == "idle" || name == "drive" || name == "tricks";
    }
};

}  // namespace Kestrane::App

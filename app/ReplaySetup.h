#pragma once

#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "replay/Replay.h"

namespace Kestrane::App {

/// What a replay needs before it plays: its recording, read and checked against this build, and a
/// data folder of its own holding the saved files as the recorded session found them, so the
/// player's own records are neither read nor changed. The folder goes with the setup.
class ReplaySetup {
public:
    /// Reads and checks options.replay; throws std::runtime_error with one line for the player
    /// ("FILE is damaged (...)", "FILE was recorded by kestrane 0.2.0; this is 0.1.0", ...).
    explicit ReplaySetup(const AppOptions& options);
    ~ReplaySetup();
    ReplaySetup(const ReplaySetup&) = delete;
    ReplaySetup& operator=(const ReplaySetup&) = delete;

    const Replay::Recording& Recording() const { return _recording; }
    /// The options of the recorded session: its seed, platform, world and settings, this folder.
    const AppOptions& SessionOptions() const { return _sessionOptions; }

private:
    /// Why this build cannot play the header back; empty when it can.
    static std::string Refusal(const Replay::Header& header, const AppOptions& options);
    void MakeDataFolder();

    Replay::Recording _recording;
    AppOptions _sessionOptions;
    std::filesystem::path _dataFolder;
};

}  // namespace Kestrane::App

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/AppOptions.h"
#include "app/RunRecorder.h"
#include "replay/Replay.h"

namespace Kestrane::App {

class GameSession;

/// A session being recorded: what its replay must start from (the player's saved files as the
/// session found them, the game data's hash), taken before the session loads, and the frames as
/// they come. Encode makes the replay file of the session so far.
class SessionRecording {
public:
    /// The saved files a session reads, by their names in the data folder.
    static constexpr const char* SavedFileNames[] = {"gamesettings.json", "gamesettings.json.bak",
                                                     "savegame.json", "savegame.json.bak"};

    /// Call before the session is made: it reads the data folder as the session will find it.
    explicit SessionRecording(const AppOptions& options);

    RunRecorder& Recorder() { return _recorder; }
    /// The replay of the frames so far; `sessionLines` are what the recorded runs printed.
    std::string Encode(GameSession& session, const std::vector<std::string>& sessionLines) const;

    /// The saved files the folder holds now, by name.
    static std::vector<std::pair<std::string, std::string>> ReadSavedFiles(
        const std::filesystem::path& folder);
    /// A hash (64-bit FNV-1a) of every file of the game's data, by path and contents: a replay
    /// plays back only with the data it was recorded on.
    static uint64_t AssetsHash(const std::filesystem::path& assets);
    /// The options of a recording that change play, as the header keeps them.
    static std::vector<std::pair<std::string, std::string>> PlaySettings(const AppOptions& options);

private:
    AppOptions _options;
    std::vector<std::pair<std::string, std::string>> _savedFiles;
    uint64_t _assetsHash = 0;
    RunRecorder _recorder;
};

}  // namespace Kestrane::App

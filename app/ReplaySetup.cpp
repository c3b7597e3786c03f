/*
 * Turns a replay file into the options and the data folder a session can start from. The
 * constructor reads the file, has Refusal check the header, checks each event, and only then lays
 * the recorded seed, platform, world and settings over the caller's options. The data folder is
 * made last, so a recording refused by these checks leaves none behind. The destructor deletes it,
 * so the setup must outlive the session that uses it.
 */
#include "app/ReplaySetup.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "app/GameSession.h"
#include "app/ReplayEvents.h"
#include "app/SessionRecording.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/PlatformIdentity.h"
#include "replay/ReplayReader.h"

namespace Kestrane::App {
namespace {

// MakeDataFolder joins these names to its folder's path, so only an exact match passes; a name
// with a path in it could lead outside the folder.
bool KnownSavedFile(const std::string& name) {
    return std::any_of(std::begin(SessionRecording::SavedFileNames),
                       std::end(SessionRecording::SavedFileNames),
                       [&name](const char* known) { return name == known; });
}

bool EveryEventKnown(const Replay::Recording& recording) {
    return std::all_of(recording.frames.begin(), recording.frames.end(), [](const Replay::Frame& frame) {
        return std::all_of(frame.events.begin(), frame.events.end(), ReplayEvents::Known);
    });
}

}  // namespace

ReplaySetup::ReplaySetup(const AppOptions& options) : _sessionOptions(options) {
    Replay::ReplayReader::Result read = Replay::ReplayReader::ReadFile(options.replay);
    if (!read.Ok()) throw std::runtime_error(options.replay + " " + read.error);
    _recording = std::move(*read.recording);
    if (std::string refusal = Refusal(_recording.header, options); !refusal.empty())
        throw std::runtime_error(options.replay + " " + refusal);
    // Checked before play, because the feeder passes over an event that ToCall cannot turn into a
    // call, and the replay would then drift from its recording.
    if (!EveryEventKnown(_recording))
        throw std::runtime_error(options.replay + " is damaged (it feeds an input this build does not have)");

    const Replay::Header& header = _recording.header;
    _sessionOptions.seed = header.seed;
    _sessionOptions.platform = header.platform;
    _sessionOptions.world = header.world;
    _sessionOptions.battery = true;  // the default of a recording from before the setting
    for (const auto& [name, value] : header.settings) {
        // Refusal has let only "on" and "off" through, so anything but "on" means off here.
        if (name == "battery") _sessionOptions.battery = value == "on";
        if (name == "vehicle") _sessionOptions.vehicle = value;
    }
    _sessionOptions.autopilot = "idle";  // the recorded presses drive
    _sessionOptions.frames.reset();
    _sessionOptions.maxSeconds.reset();
    MakeDataFolder();
}

ReplaySetup::~ReplaySetup() {
    // With an error code, a failed removal is reported there and not thrown; an exception leaving
    // a destructor would end the program.
    std::error_code ignored;
    if (!_dataFolder.empty()) std::filesystem::remove_all(_dataFolder, ignored);
}

// Stops at the first reason found, worded to follow the file's name in the constructor's message.
std::string ReplaySetup::Refusal(const Replay::Header& header, const AppOptions& options) {
    if (header.gameVersion != KESTRANE_VERSION)
        return "was recorded by kestrane " + header.gameVersion + "; this is " + KESTRANE_VERSION;
    if (header.assetsHash != SessionRecording::AssetsHash(GameSession::AssetsFolder(options)))
        return "was recorded with other game data than " + GameSession::AssetsFolder(options).string();
    try {
        // Called only to see whether it throws; the options take the platform's text as it stands.
        Engine::PlatformIdentity::Parse(header.platform);
    } catch (const std::invalid_argument&) {
        return "is damaged (it names the platform \"" + header.platform + "\")";
    }
    for (const auto& [name, value] : header.settings) {
        if (name == "vehicle") {
            if (value.empty()) return "is damaged (it forces a vehicle without a name)";
            // Skips the tests below, which would refuse "vehicle" as a setting this build does not
            // have.
            continue;
        }
        // An unknown setting is not ignored, since the session would then run without something
        // the recording had.
        if (name != "battery") return "needs the setting \"" + name + "\", which this build does not have";
        if (value != "on" && value != "off") return "is damaged (it sets the battery \"" + value + "\")";
    }
    for (const auto& [name, contents] : header.savedFiles) {
        if (!KnownSavedFile(name)) return "is damaged (it names the saved file \"" + name + "\")";
    }
    return {};
}

void ReplaySetup::MakeDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrane-replay-XXXXXX").string();
    // mkdtemp writes a unique ending over the six X's in place, so pattern holds the folder's real
    // name only after this call.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a folder for the replay's data");
    _dataFolder = pattern;
    for (const auto& [name, contents] : _recording.header.savedFiles) {
        Engine::FileStore::WriteResult written =
            Engine::FileStore::WriteTextAtomic(_dataFolder / name, contents);
        // Going on without the file would start the session from other saved data than the
        // recorded one had.
        if (!written.Ok()) throw std::runtime_error(written.Error);
    }
    _sessionOptions.dataDir = _dataFolder.string();
}

}  // namespace Kestrane::App

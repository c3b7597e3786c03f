/*
 * Fixes a session's starting point when it is constructed, by reading the saved files and hashing
 * the game data, and later joins both with the recorded frames into one replay. The recorder
 * collects the frames in between. What is read at construction is not read again, so changes the
 * session makes to its own save files do not reach the header.
 */
#include "app/SessionRecording.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/FileStore.h"
#include "game/GameManager.h"

namespace Kestrane::App {
namespace {

constexpr uint64_t FnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t FnvPrime = 0x100000001b3ull;

// One FNV-1a step per byte: xor first, then multiply, wrapping at 64 bits. The cast matters where
// char is signed: byte 0xE9 would otherwise widen to 0xFFFFFFFFFFFFFFE9 and flip the upper bits
// too, giving another hash than on a platform with unsigned char.
void Mix(uint64_t& hash, std::string_view bytes) {
    for (char byte : bytes) {
        hash ^= static_cast<uint8_t>(byte);
        hash *= FnvPrime;
    }
}

}  // namespace

SessionRecording::SessionRecording(const AppOptions& options)
    : _options(options),
      _savedFiles(
          ReadSavedFiles(Engine::DataFolders(GameSession::AssetsFolder(options).string(), options.dataDir)
                             .PersistentFolder())),
      _assetsHash(AssetsHash(GameSession::AssetsFolder(options))) {}

std::vector<std::pair<std::string, std::string>> SessionRecording::ReadSavedFiles(
    const std::filesystem::path& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* name : SavedFileNames) {
        Engine::FileStore::ReadResult read = Engine::FileStore::ReadText(folder / name);
        // A file the session cannot read either is left out: it finds none, as the replay will.
        if (read.Ok()) files.emplace_back(name, std::move(read.Text));
    }
    return files;
}

uint64_t SessionRecording::AssetsHash(const std::filesystem::path& assets) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The error code overloads keep the walk from throwing. A missing folder yields the end
    // iterator, so no file is mixed in and the hash stays at its start value.
    for (auto entry = std::filesystem::recursive_directory_iterator(assets, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        if (entry->is_regular_file(error)) files.push_back(entry->path());
    }
    // Directory order is unspecified and differs between file systems; the hash depends on order,
    // so the paths are sorted first.
    std::sort(files.begin(), files.end());
    uint64_t hash = FnvOffset;
    for (const std::filesystem::path& file : files) {
        // The path is relative and uses forward slashes, so the install folder and the platform's
        // separator do not change the hash.
        Mix(hash, file.lexically_relative(assets).generic_string());
        // The zero byte parts path from contents: without it, file "a" holding "bc" and file "ab"
        // holding "c" would mix the same bytes. The length is given because a view made from the
        // bare literal would be empty.
        Mix(hash, std::string_view("\0", 1));
        // Binary mode, since text mode on Windows would translate line ends and change the hash.
        std::ifstream stream(file, std::ios::binary);
        std::stringstream contents;
        contents << stream.rdbuf();
        Mix(hash, contents.str());
    }
    return hash;
}

std::vector<std::pair<std::string, std::string>> SessionRecording::PlaySettings(const AppOptions& options) {
    std::vector<std::pair<std::string, std::string>> settings{{"battery", options.battery ? "on" : "off"}};
    // A vehicle forced with --vehicle is part of the run; without it the saved choice (in the saved
    // files) decides, as in the recorded run.
    if (!options.vehicle.empty()) settings.emplace_back("vehicle", options.vehicle);
    return settings;
}

namespace {

/// The vehicle the run drives: the chosen one, or the game's first choice when none was chosen yet.
std::string VehicleName(const GameManager* manager) {
    if (!manager) return {};
    if (!manager->SessionStats.SelectedVehicle.empty()) return manager->SessionStats.SelectedVehicle;
    const Engine::GameObject* car = manager->Player();
    // Used when no choice is stored: an object named "Truck(Clone)" gives "Truck". With no player
    // object the name stays empty.
    std::string name = car ? car->Name() : std::string();
    if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
    return name;
}

}  // namespace

std::string SessionRecording::Encode(GameSession& session,
                                     const std::vector<std::string>& sessionLines) const {
    GameManager* manager = GameManager::Instance();
    // The seed and the vehicle are read from the live game now, so Encode has to run while the
    // session is still up.
    Replay::Header header{KESTRANE_VERSION,     _assetsHash,    _options.platform,      _options.world,
                          VehicleName(manager), session.Seed(), PlaySettings(_options), _savedFiles};
    return _recorder.Encode(header, sessionLines);
}

}  // namespace Kestrane::App

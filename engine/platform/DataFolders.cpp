/*
 * Settles the persistent and read-only folder paths at construction and creates the persistent one
 * if needed. Paths are stored without trailing slashes, and a failure to find or create the
 * persistent folder is logged as a warning instead of stopping construction.
 */
#include "engine/platform/DataFolders.h"

#include <cstdlib>

#include "engine/platform/Log.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace Engine {

DataFolders::DataFolders(std::string readOnlyFolder, std::string persistentOverride)
    : _persistent(
          WithoutTrailingSeparator(persistentOverride.empty() ? PrefPath() : std::move(persistentOverride))),
      _readOnly(WithoutTrailingSeparator(std::move(readOnlyFolder))) {
    CreateIfMissing(_persistent);
}

std::string DataFolders::PrefPath() {
    // SDL creates the folder itself and needs no SDL_Init for this call.
    char* path = SDL_GetPrefPath("Kestrane", "Kestrane");
    if (path == nullptr) {
        Log::Warning(std::string("no persistent data folder (") + SDL_GetError() +
                     "); using the current directory");
        return ".";
    }
    // Copied first because SDL's buffer must be freed here; its trailing separator is trimmed by
    // the constructor.
    std::string result(path);
    SDL_free(path);
    return result;
}

std::string DataFolders::PicturesFolder() {
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    if (pictures && *pictures) return WithoutTrailingSeparator(pictures) + "/Kestrane";
    const char* home = std::getenv("HOME");
    if (home && *home) return WithoutTrailingSeparator(home) + "/Pictures/Kestrane";
    // Empty means neither variable is set to anything; the folder is only named here, not created.
    return {};
}

std::string DataFolders::WithoutTrailingSeparator(std::string path) {
    // Stopping at one character keeps the root: "/data//" becomes "/data", but "/" stays "/".
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

void DataFolders::CreateIfMissing(const std::string& folder) {
    std::error_code error;
    // With the error_code overload, an existing folder counts as success.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Warning("cannot create the persistent data folder " + folder + ": " + error.message());
    }
}

}  // namespace Engine

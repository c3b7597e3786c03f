#pragma once

#include <filesystem>

namespace Engine {
class Runtime;
}

namespace Kestrane::App {

/// What the game cannot start without: its data folder, the scene, and in the scene a game manager
/// whose worlds and vehicles all loaded. Each check throws std::runtime_error with one line for the
/// player that names the file, before the scene wakes and so before anything of the player's is
/// saved. Data the game can do without (a track piece, a sound, a string) is only reported by its
/// loader and left out.
class StartUpRequirements {
public:
    static void CheckAssetsFolder(const std::filesystem::path& assets);
    /// For the scene just read from file (loaded: whether it was read), not yet woken.
    static void CheckGameScene(Engine::Runtime& runtime, const std::filesystem::path& file, bool loaded);
};

}  // namespace Kestrane::App

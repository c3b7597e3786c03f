/*
 * Stops the start with a readable error when something the game cannot run without is absent. The
 * folder check needs no runtime and comes before loading; the scene check takes the result of the
 * load and goes on to the manager and its templates. Each failure throws, so returning normally
 * means the checks passed.
 */
#include "app/StartUpRequirements.h"

#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "app/WorldChoice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TemplateLibrary.h"
#include "game/GameManager.h"

namespace Kestrane::App {
namespace {

// Marked noreturn because the checks rely on it: code after a failed test, such as the use of
// manager below, is not reached.
[[noreturn]] void CannotStart(const std::string& why) {
    throw std::runtime_error("cannot start: " + why);
}

/// " (broken: FILE, ...)" for the template files that could not be read, else a pointer to the warnings.
std::string BrokenTemplates(Engine::Runtime& runtime) {
    // Files a.json and b.json give " (broken: a.json, b.json)": the first adds the opening, later
    // ones a comma, and the return closes the bracket.
    std::string files;
    for (const std::filesystem::path& file : runtime.Templates().BrokenFiles()) {
        files += (files.empty() ? " (broken: " : ", ") + file.string();
    }
    return files.empty() ? " (see the warnings above)" : files + ")";
}

/// Empty, or holding a template that did not load (its reference was left empty).
bool Incomplete(const std::vector<Engine::Ref<Engine::GameObject>>& templates) {
    if (templates.empty()) return true;
    for (const Engine::Ref<Engine::GameObject>& object : templates) {
        if (!object) return true;
    }
    return false;
}

}  // namespace

void StartUpRequirements::CheckAssetsFolder(const std::filesystem::path& assets) {
    // With an error code, a folder that cannot be examined gives false and the message below
    // instead of a filesystem exception.
    std::error_code error;
    if (!std::filesystem::is_directory(assets, error)) {
        CannotStart("the game's data folder " + assets.string() + " is missing or not a folder");
    }
}

// The order matters: a manager is sought only in a loaded scene, and its lists are read only once
// it is known to exist. The first problem found is the one reported, so a broken world hides a
// broken vehicle until it is mended.
void StartUpRequirements::CheckGameScene(Engine::Runtime& runtime, const std::filesystem::path& file,
                                         bool loaded) {
    if (!loaded) CannotStart(file.string() + " is missing or broken (see the warning above)");
    GameManager* manager = LoadedGameManager(runtime);
    if (!manager) CannotStart(file.string() + " has no game manager");
    if (Incomplete(manager->GameWorlds)) {
        CannotStart("a world template of " + file.string() + " is missing or broken" +
                    BrokenTemplates(runtime));
    }
    if (Incomplete(manager->PlayerCars)) {
        CannotStart("a vehicle template of " + file.string() + " is missing or broken" +
                    BrokenTemplates(runtime));
    }
}

}  // namespace Kestrane::App

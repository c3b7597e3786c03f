/*
 * Finds the game manager under the scene's root objects and cuts one of its template lists down to
 * a single named entry. Both public functions go through KeepOnly and differ only in the list and
 * the option named in errors. A choice that fails throws and leaves the list as it was.
 */
#include "app/WorldChoice.h"

#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"

namespace Kestrane::App {

GameManager* LoadedGameManager(Engine::Runtime& runtime) {
    for (Engine::GameObject* root : runtime.RootObjects()) {
        if (auto* manager = root->GetComponentInChildren<GameManager>(true)) return manager;
    }
    return nullptr;
}

namespace {

/// Narrows `templates` to the one called `name`; throws naming them all when none is.
void KeepOnly(std::vector<Engine::Ref<Engine::GameObject>>& templates, const std::string& name,
              const std::string& option) {
    std::string known;
    for (const Engine::Ref<Engine::GameObject>& candidate : templates) {
        if (!candidate) continue;
        if (candidate->Name() == name) {
            // The braces copy the candidate before the vector's contents are replaced, though it
            // refers into that vector. The return must follow at once, as the loop's iterators are
            // no longer valid.
            templates = {candidate};
            return;
        }
        known += (known.empty() ? "" : ", ") + candidate->Name();
    }
    throw std::invalid_argument(option + " is one of " + known + ", not \"" + name + "\"");
}

}  // namespace

void KeepOnlyWorld(Engine::Runtime& runtime, const std::string& name) {
    GameManager* manager = LoadedGameManager(runtime);
    if (!manager) throw std::invalid_argument("--world: the scene has no game manager to choose a world");
    KeepOnly(manager->GameWorlds, name, "--world");
}

void KeepOnlyVehicle(Engine::Runtime& runtime, const std::string& name) {
    GameManager* manager = LoadedGameManager(runtime);
    if (!manager) throw std::invalid_argument("--vehicle: the scene has no game manager to choose a vehicle");
    KeepOnly(manager->PlayerCars, name, "--vehicle");
}

}  // namespace Kestrane::App

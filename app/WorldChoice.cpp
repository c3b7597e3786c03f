#include "app/WorldChoice.h"

#include <stdexcept>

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

void KeepOnlyWorld(Engine::Runtime& runtime, const std::string& name) {
    GameManager* manager = LoadedGameManager(runtime);
    if (!manager) throw std::invalid_argument("--world: the scene has no game manager to choose a world");
    std::string known;
    for (const Engine::Ref<Engine::GameObject>& world : manager->GameWorlds) {
        if (!world) continue;
        if (world->Name() == name) {
            manager->GameWorlds = {world};
            return;
        }
        known += (known.empty() ? "" : ", ") + world->Name();
    }
    throw std::invalid_argument("--world is one of " + known + ", not \"" + name + "\"");
}

}  // namespace Kestrane::App

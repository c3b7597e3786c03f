#pragma once

#include <string>

namespace Engine {
class Runtime;
}

namespace Kestrane {
class GameManager;
}

namespace Kestrane::App {

/// The game manager of the just loaded (not yet woken) scene, or null.
GameManager* LoadedGameManager(Engine::Runtime& runtime);

/// Narrows the just loaded (not yet woken) scene's game manager to the one world template called
/// `name`, so the game manager picks that world the way it picks from any list. Throws
/// std::invalid_argument naming the scene's worlds when none is called so.
void KeepOnlyWorld(Engine::Runtime& runtime, const std::string& name);

/// The same for the vehicle: the game manager's selectable vehicles narrowed to the one template
/// called `name`, so every run drives it whatever the statistics file chose. Throws
/// std::invalid_argument naming the scene's vehicles when none is called so.
void KeepOnlyVehicle(Engine::Runtime& runtime, const std::string& name);

}  // namespace Kestrane::App

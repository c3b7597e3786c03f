#pragma once

namespace Engine {
class ComponentRegistry;
class NamedOperations;
}  // namespace Engine

namespace Kestrane {

/// Makes the game's components known to the scene data by their names.
void RegisterGameComponents(Engine::ComponentRegistry& registry);
/// Makes the game's operations that clip events call by name known to the animation system
/// ("StuntTextAnimationFinished", the pop-up's "OnRemove").
void RegisterGameOperations(Engine::NamedOperations& operations);

}  // namespace Kestrane

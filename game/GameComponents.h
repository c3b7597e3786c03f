#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Kestrane {

/// Makes the game's components known to the scene data by their names.
void RegisterGameComponents(Engine::ComponentRegistry& registry);

}  // namespace Kestrane

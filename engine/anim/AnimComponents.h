#pragma once

namespace Engine {

class ComponentRegistry;

/// Makes "Animation" and "Animator" known to the scene data.
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace Engine

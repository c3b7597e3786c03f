#pragma once

namespace Engine {

class ComponentRegistry;

/// The audio components the scene data may name: "AudioSource".
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace Engine

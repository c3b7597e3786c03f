#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Kestrane {

/// The game's sound components: "AudioManager", "GameUIAudioPlayer", "BackgrounMusicManager",
/// "EngineSoundManager".
void RegisterAudioComponents(Engine::ComponentRegistry& registry);

}  // namespace Kestrane

#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Kestrane::UI {

/// The audio switches of the settings panel and the pause menu: "AudioButton", "AudioButtonImage",
/// "AudioButtonText", "PauseAudioButton", "PauseAudioText".
void RegisterAudioSwitchComponents(Engine::ComponentRegistry& registry);

}  // namespace Kestrane::UI

/*
 * Enters the audio switch components in the registry it is handed, each under its bare class name,
 * whichever namespace the class lives in.
 */
#include "ui/AudioSwitchComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/AudioButton.h"
#include "ui/AudioButtonImage.h"
#include "ui/AudioButtonText.h"
#include "ui/PauseAudioButton.h"
#include "ui/PauseAudioText.h"

namespace Kestrane::UI {

void RegisterAudioSwitchComponents(Engine::ComponentRegistry& registry) {
    registry.Register<AudioButton>("AudioButton");
    registry.Register<AudioButtonImage>("AudioButtonImage");
    registry.Register<AudioButtonText>("AudioButtonText");
    // This class and PauseAudioText are global; ordinary lookup finds them from inside this
    // namespace.
    registry.Register<PauseAudioButton>("PauseAudioButton");
    registry.Register<PauseAudioText>("PauseAudioText");
}

}  // namespace Kestrane::UI

/*
 * Binds each sound component's C++ type to the name it is registered under, in the registry the
 * caller passes in; EngineSoundManager alone comes from the nested Vehicle namespace.
 */
#include "audio/AudioComponents.h"

#include "audio/AudioManager.h"
#include "audio/BackgrounMusicManager.h"
#include "audio/EngineSoundManager.h"
#include "audio/GameUIAudioPlayer.h"
#include "engine/core/ComponentRegistry.h"

namespace Kestrane {

void RegisterAudioComponents(Engine::ComponentRegistry& registry) {
    registry.Register<AudioManager>("AudioManager");
    registry.Register<GameUIAudioPlayer>("GameUIAudioPlayer");
    registry.Register<BackgrounMusicManager>("BackgrounMusicManager");
    registry.Register<Vehicle::EngineSoundManager>("EngineSoundManager");
}

}  // namespace Kestrane

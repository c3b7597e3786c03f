/*
 * Enters AudioSource in the component registry under the name that scene data uses.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

namespace Engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
}

}  // namespace Engine

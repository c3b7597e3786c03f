/*
 * Restarts the particle effects below its object, then plays one sound; without an AudioManager
 * the effects still run and only the sound is left out.
 */
#include "ui/hud/GameoverParticles.h"

#include "audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIParticle.h"

namespace Kestrane::UI {

void GameoverParticles::Start() {
    for (Engine::UI::UIParticle* particles :
         gameObject().GetComponentsInChildren<Engine::UI::UIParticle>(true)) {
        particles->Stop(true);
        particles->Play();
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudioClip(audio->GameoverParticles);
}

}  // namespace Kestrane::UI

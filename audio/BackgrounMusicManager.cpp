/*
 * Keeps one music manager across scene loads and starts or stops its source on request.
 */
#include "audio/BackgrounMusicManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Kestrane {

void BackgrounMusicManager::Awake() {
    // A copy that fails to claim the instance must leave here, before it marks its own object to
    // survive scene loads.
    if (!ClaimInstance()) return;
    audioSource = Engine::Ref<Engine::AudioSource>(gameObject().GetComponent<Engine::AudioSource>());
    runtime().DontDestroyOnLoad(&gameObject());
}

void BackgrounMusicManager::PlayBGM() {
    if (audioSource && !audioSource->isPlaying()) audioSource->Play();
}

void BackgrounMusicManager::StopBGM() {
    if (audioSource) audioSource->Stop();
}

}  // namespace Kestrane

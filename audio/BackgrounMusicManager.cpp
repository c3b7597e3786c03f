#include "audio/BackgrounMusicManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Kestrane {
namespace {

Engine::Ref<BackgrounMusicManager>& CurrentInstance() {
    static Engine::Ref<BackgrounMusicManager> instance;
    return instance;
}

}  // namespace

BackgrounMusicManager* BackgrounMusicManager::Instance() {
    return CurrentInstance().Get();
}

void BackgrounMusicManager::Awake() {
    if (BackgrounMusicManager* other = Instance(); other && other != this) {
        runtime().Destroy(&gameObject());
        return;
    }
    CurrentInstance() = Engine::Ref<BackgrounMusicManager>(this);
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

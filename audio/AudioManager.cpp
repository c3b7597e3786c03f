#include "audio/AudioManager.h"

#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "game/Messages.h"

namespace {

Engine::Ref<AudioManager>& CurrentInstance() {
    static Engine::Ref<AudioManager> instance;
    return instance;
}

}  // namespace

AudioManager* AudioManager::Instance() {
    return CurrentInstance().Get();
}

void AudioManager::Awake() {
    if (AudioManager* other = Instance(); other && other != this) {
        runtime().Destroy(&gameObject());
        return;
    }
    CurrentInstance() = Engine::Ref<AudioManager>(this);
}

AudioManager::Clip AudioManager::RandomClip(const Clips& clips) {
    if (clips.empty()) return nullptr;
    return clips[runtime().Random().Range(0, static_cast<int>(clips.size()) - 1)];
}

void AudioManager::PlayAudioClip(const Clip& audioClip) {
    PlayAudioClip(shared_from_this(), audioClip);
}

void AudioManager::PlayAudioClip(const std::shared_ptr<Engine::Component>& sender, const Clip& audioClip) {
    Kestrane::GameManager* manager = Kestrane::GameManager::Instance();
    if (!audioClip || !manager) return;
    Kestrane::AudioSourceMessageBody body{Kestrane::Common::AudioSourceMessageType::None, audioClip};
    manager->Messenger().Publish(std::make_shared<Kestrane::AudioSourceMessage>(sender, body));
}

/*
 * Turns a chosen clip into a published AudioSourceMessage; a null clip, such as a draw from an
 * empty list, ends quietly before anything is sent.
 */
#include "audio/AudioManager.h"

#include "engine/core/Runtime.h"
#include "game/GameHub.h"
#include "game/Messages.h"

void AudioManager::Awake() {
    ClaimInstance();
}

AudioManager::Clip AudioManager::RandomClip(const Clips& clips) {
    if (clips.empty()) return nullptr;
    return clips[runtime().Random().Range(0, static_cast<int>(clips.size()) - 1)];
}

void AudioManager::PlayAudioClip(const Clip& audioClip) {
    PlayAudioClip(*this, audioClip);
}

void AudioManager::PlayAudioClip(Engine::Component& sender, const Clip& audioClip) {
    if (!audioClip) return;
    // GameUIAudioPlayer accepts type None as well as UI, so this request reaches its source.
    Kestrane::AudioSourceMessageBody body{Kestrane::Common::AudioSourceMessageType::None, audioClip};
    Kestrane::Publish<Kestrane::AudioSourceMessage>(sender, body);
}

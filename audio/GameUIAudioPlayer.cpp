/*
 * Plays effect clips that other components request by message, once Start has looked up the source
 * and subscribed.
 */
#include "audio/GameUIAudioPlayer.h"

#include "engine/core/GameObject.h"

void GameUIAudioPlayer::Start() {
    audioSource = Engine::Ref<Engine::AudioSource>(gameObject().GetComponent<Engine::AudioSource>());
    token.Subscribe<Kestrane::AudioSourceMessage>(this);
}

void GameUIAudioPlayer::handleGameMessage(const Kestrane::AudioSourceMessage& message) {
    using Type = Kestrane::Common::AudioSourceMessageType;
    // Messages of other types leave the source alone, so they neither replace its clip nor cut off
    // a playing sound.
    if (message.Content.type != Type::None && message.Content.type != Type::UI) return;
    Engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    source->clip = message.Content.audioClip;
    source->Play();
}

#include "audio/GameUIAudioPlayer.h"

#include "engine/core/GameObject.h"
#include "game/GameManager.h"

void GameUIAudioPlayer::Start() {
    audioSource = Engine::Ref<Engine::AudioSource>(gameObject().GetComponent<Engine::AudioSource>());
    Kestrane::GameManager* manager = Kestrane::GameManager::Instance();
    if (!manager) return;
    _hub = manager->Messenger().weak_from_this();
    token = manager->Messenger().Subscribe<Kestrane::AudioSourceMessage>(
        [this](const Kestrane::AudioSourceMessage& message) { handleGameMessage(message); });
}

void GameUIAudioPlayer::handleGameMessage(const Kestrane::AudioSourceMessage& message) {
    using Type = Kestrane::Common::AudioSourceMessageType;
    if (message.Content.type != Type::None && message.Content.type != Type::UI) return;
    Engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    source->clip = message.Content.audioClip;
    source->Play();
}

void GameUIAudioPlayer::OnDestroy() {
    if (auto hub = _hub.lock(); hub && token) hub->Unsubscribe(token);
    token.reset();
}

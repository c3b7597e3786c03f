#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "messenger/IGameMessageHandler.h"

/// The one effect player: plays every clip asked for by an AudioSourceMessage on its single
/// source. The latest request wins: a clip still playing is cut off.
class GameUIAudioPlayer
    : public Engine::Component,
      public GameMessenger::Interfaces::IGameMessageHandler<Kestrane::AudioSourceMessage> {
public:
    void handleGameMessage(const Kestrane::AudioSourceMessage& message) override;

    void Start() override;

private:
    Engine::Ref<Engine::AudioSource> audioSource;
    Kestrane::Subscription token;  // released when the player goes
};

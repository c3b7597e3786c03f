#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "messenger/GameMessageSubscriptionToken.h"
#include "messenger/IGameMessageHandler.h"

namespace GameMessenger {
class GameMessengerHub;
}

/// The one effect player: plays every clip asked for by an AudioSourceMessage on its single
/// source. The latest request wins: a clip still playing is cut off.
class GameUIAudioPlayer
    : public Engine::Component,
      public GameMessenger::Interfaces::IGameMessageHandler<Kestrane::AudioSourceMessage> {
public:
    void handleGameMessage(const Kestrane::AudioSourceMessage& message) override;

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::AudioSource> audioSource;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> token;
    std::weak_ptr<GameMessenger::GameMessengerHub> _hub;
};

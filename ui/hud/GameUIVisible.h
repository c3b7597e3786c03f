#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "messenger/IGameMessageHandler.h"

/// Slides a HUD group in when a run starts ("ScoreEnter" on the Animation of its object) and out
/// when the death camera starts ("ScoreExit"); the camera's audio cue (Common::CAMERA_AUDIO) is no
/// start of the death camera. It listens for the whole life of the screen, so every run slides
/// the group in again.
class GameUIVisible
    : public Engine::Component,
      public GameMessenger::Interfaces::IGameMessageHandler<Kestrane::Messages::GamestartMessage> {
public:
    static constexpr const char* EnterClip = "ScoreEnter";
    static constexpr const char* ExitClip = "ScoreExit";

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<GameUIVisible>) {}

    void AnimateIn();
    void AnimateOut();
    void handleGameMessage(const Kestrane::Messages::GamestartMessage& message) override;
    void handleGameEnd(const Kestrane::Messages::CameraMessage& message);

    void Start() override;
    void OnDestroy() override;

private:
    void Play(const char* clip);

    Kestrane::Subscription _token;
    Kestrane::Subscription _endToken;
};

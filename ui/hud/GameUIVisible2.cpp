/*
 * Switches ChildPanel on at the game start and off at any camera message but the audio cue. Both
 * subscriptions last from Start to OnDestroy, which must end them because the camera lambda keeps
 * a bare this.
 */
#include "ui/hud/GameUIVisible2.h"

#include "engine/core/GameObject.h"
#include "game/Common.h"

namespace Kestrane::UI {

void GameUIVisible2::Start() {
    _token.Subscribe<Messages::GamestartMessage>(this);
    _endToken.Subscribe<Messages::CameraMessage>(
        [this](const Messages::CameraMessage& message) { handleGameEnd(message); });
    Show(false);
}

void GameUIVisible2::OnDestroy() {
    _token.Reset();
    _endToken.Reset();
}

void GameUIVisible2::Show(bool active) {
    // With no panel set, the messages have no effect.
    if (Engine::GameObject* panel = ChildPanel.Get()) panel->SetActive(active);
}

void GameUIVisible2::handleGameMessage(const Messages::GamestartMessage&) {
    Show(true);
}

void GameUIVisible2::handleGameEnd(const Messages::CameraMessage& message) {
    if (message.Content != Common::CAMERA_AUDIO) Show(false);
}

}  // namespace Kestrane::UI

/*
 * Turns two messages into two clips: the game start arrives through the handler interface, the
 * camera message through a lambda that forwards to handleGameEnd. The lambda holds a bare this, so
 * both subscriptions are dropped in OnDestroy.
 */
#include "ui/hud/GameUIVisible.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "game/Common.h"

void GameUIVisible::Start() {
    _token.Subscribe<Kestrane::Messages::GamestartMessage>(this);
    _endToken.Subscribe<Kestrane::Messages::CameraMessage>(
        [this](const Kestrane::Messages::CameraMessage& message) { handleGameEnd(message); });
}

void GameUIVisible::OnDestroy() {
    _token.Reset();
    _endToken.Reset();
}

// Looks the Animation up at each call; an object without one plays nothing.
void GameUIVisible::Play(const char* clip) {
    if (auto* animation = gameObject().GetComponent<Engine::Animation>()) animation->Play(clip);
}

void GameUIVisible::AnimateIn() {
    Play(EnterClip);
}

void GameUIVisible::AnimateOut() {
    Play(ExitClip);
}

void GameUIVisible::handleGameMessage(const Kestrane::Messages::GamestartMessage&) {
    AnimateIn();
}

void GameUIVisible::handleGameEnd(const Kestrane::Messages::CameraMessage& message) {
    if (message.Content != Kestrane::Common::CAMERA_AUDIO) AnimateOut();
}

#include "ui/hud/ScoreCoinPanel.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"

namespace Kestrane::UI {

namespace {
constexpr const char* CoinClip = "Score Coin Add";
}

void ScoreCoinPanel::Start() {
    _animation = Engine::Ref<Engine::Animation>(gameObject().GetComponent<Engine::Animation>());
    _token.Subscribe<Messages::ScoreMessage>(this);
}

void ScoreCoinPanel::OnDestroy() {
    _token.Reset();
}

void ScoreCoinPanel::handleGameMessage(const Messages::ScoreMessage& message) {
    if (message.Content != Common::ScoreMessageType::Coin || !_animation) return;
    // Every award bounces the coin anew, also one that comes while it still bounces.
    _animation->Rewind(CoinClip);
    _animation->Play(CoinClip);
}

}  // namespace Kestrane::UI

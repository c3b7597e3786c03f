#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "game/Subscription.h"

namespace Engine {
class Animation;
}

namespace Kestrane::UI {

/// The coin beside the score: it plays its clip "Score Coin Add" whenever points are added.
class ScoreCoinPanel : public Engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    void handleGameMessage(const Messages::ScoreMessage& message);

private:
    Engine::Ref<Engine::Animation> _animation;  // the animation on its object
    Subscription _token;
};

}  // namespace Kestrane::UI

#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "messenger/GameMessageSubscriptionToken.h"

namespace Kestrane::App {

/// Stands in for the loading screen, the menus and the start countdown in headless runs until
/// those screens exist: it asks for the track as the loading screen does (LevelLoadStart) and,
/// once the level is loaded, starts the run as the countdown does (state Running, then
/// GamestartMessage). It goes when the real screens come.
class ScreenFlowStandIn : public Engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _buttonToken;
};

}  // namespace Kestrane::App

#pragma once

#include "engine/core/Component.h"
#include "game/Subscription.h"

namespace Kestrane::App {

/// Stands in for the loading screen, the menus and the start countdown in headless runs until
/// those screens exist: it asks for the track as the loading screen does (LevelLoadStart) and,
/// a second after the level is loaded starts the run as the countdown does (state Running, then
/// GamestartMessage). It goes when the real screens come.
class ScreenFlowStandIn : public Engine::Component {
public:
    void Start() override;

private:
    Engine::Routine CountDown();

    Subscription _buttonToken;  // released when the stand-in goes
};

}  // namespace Kestrane::App

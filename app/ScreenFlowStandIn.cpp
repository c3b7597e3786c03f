#include "app/ScreenFlowStandIn.h"

#include "game/GameManager.h"

namespace Kestrane::App {
namespace {

/// Game seconds between the loaded level and the start of the run, as a short countdown: the
/// placed vehicle has come into play (and listens for the start) by then.
constexpr double CountdownSeconds = 1.0;

}  // namespace

void ScreenFlowStandIn::Start() {
    _buttonToken.Subscribe<Messages::ButtonEventMessage>([this](const Messages::ButtonEventMessage& message) {
        if (message.Content == Common::ButtonType::LevelLoadDone) StartCoroutine(CountDown());
    });
    Publish<Messages::ButtonEventMessage>(*this, Common::ButtonType::LevelLoadStart);
}

Engine::Routine ScreenFlowStandIn::CountDown() {
    co_await Engine::WaitForSeconds{CountdownSeconds};
    GameManager* manager = GameManager::Instance();
    if (!manager) co_return;
    manager->SetGameState(GameManager::GameStates::Running);
    Publish<Messages::GamestartMessage>(*this, 0);
}

}  // namespace Kestrane::App

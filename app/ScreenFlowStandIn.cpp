#include "app/ScreenFlowStandIn.h"

#include "game/GameManager.h"

namespace Kestrane::App {
namespace {

/// Game seconds between the loaded level and the start of the run, as a short countdown: the
/// placed vehicle has come into play (and listens for the start) by then.
constexpr double CountdownSeconds = 1.0;

}  // namespace

void ScreenFlowStandIn::Start() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    _buttonToken = manager->Messenger().Subscribe<Messages::ButtonEventMessage>(
        [this](const Messages::ButtonEventMessage& message) {
            if (message.Content == Common::ButtonType::LevelLoadDone) StartCoroutine(CountDown());
        });
    manager->Messenger().Publish(std::make_shared<Messages::ButtonEventMessage>(
        shared_from_this(), Common::ButtonType::LevelLoadStart));
}

Engine::Routine ScreenFlowStandIn::CountDown() {
    co_await Engine::WaitForSeconds{CountdownSeconds};
    GameManager* manager = GameManager::Instance();
    if (!manager) co_return;
    manager->SetGameState(GameManager::GameStates::Running);
    manager->Messenger().Publish(std::make_shared<Messages::GamestartMessage>(shared_from_this(), 0));
}

void ScreenFlowStandIn::OnDestroy() {
    if (GameManager* manager = GameManager::Instance(); manager && _buttonToken) {
        manager->Messenger().Unsubscribe(_buttonToken);
    }
    _buttonToken.reset();
}

}  // namespace Kestrane::App

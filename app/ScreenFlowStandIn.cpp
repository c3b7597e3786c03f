#include "app/ScreenFlowStandIn.h"

#include "game/GameManager.h"

namespace Kestrane::App {

void ScreenFlowStandIn::Start() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    _buttonToken = manager->Messenger().Subscribe<Messages::ButtonEventMessage>(
        [this, manager](const Messages::ButtonEventMessage& message) {
            if (message.Content != Common::ButtonType::LevelLoadDone) return;
            manager->SetGameState(GameManager::GameStates::Running);
            manager->Messenger().Publish(std::make_shared<Messages::GamestartMessage>(shared_from_this(), 0));
        });
    manager->Messenger().Publish(std::make_shared<Messages::ButtonEventMessage>(
        shared_from_this(), Common::ButtonType::LevelLoadStart));
}

void ScreenFlowStandIn::OnDestroy() {
    if (GameManager* manager = GameManager::Instance(); manager && _buttonToken) {
        manager->Messenger().Unsubscribe(_buttonToken);
    }
    _buttonToken.reset();
}

}  // namespace Kestrane::App

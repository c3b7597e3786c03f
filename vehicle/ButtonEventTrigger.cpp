#include "vehicle/ButtonEventTrigger.h"

#include <algorithm>
#include <memory>

#include "game/GameManager.h"

using Kestrane::GameManager;

int ButtonEventTrigger::AddListener(Listener listener) {
    int id = _nextListenerId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void ButtonEventTrigger::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

void ButtonEventTrigger::OnPointerDown() {
    if (buttonType == ButtonType::Left)
        TurnLeft();
    else if (buttonType == ButtonType::Right)
        TurnRight();
}

void ButtonEventTrigger::OnPointerUp() {
    Release();
}

// Sliding the finger off a held button lets go of it, as lifting the finger would.
void ButtonEventTrigger::OnPointerExit() {
    Release();
}

void ButtonEventTrigger::Release() {
    if (buttonType == ButtonType::Left)
        ReleaseLeft();
    else if (buttonType == ButtonType::Right)
        ReleaseRight();
}

void ButtonEventTrigger::Raise(Kestrane::Common::ButtonType button) {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->GameState() != GameManager::GameStates::Running || _listeners.empty()) return;
    Kestrane::Messages::ButtonEventMessage message(shared_from_this(), button);
    // A listener may remove itself (a vehicle that dies on this press): call a snapshot.
    auto listeners = _listeners;
    for (auto& [id, listener] : listeners) listener(message);
}

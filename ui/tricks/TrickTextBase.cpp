#include "ui/tricks/TrickTextBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/Common.h"
#include "game/GameManager.h"
#include "services/AccidentalInformationManager.h"

namespace Kestrane {

void TrickTextBase::StartCoolDown(std::string message, Engine::Routine callback) {
    StartCoolDown(std::move(message), _timeout, std::move(callback));
}

void TrickTextBase::StartCoolDown(Engine::Routine callback, float timeout) {
    StartCoolDown(std::string(), timeout, std::move(callback));
}

void TrickTextBase::StartCoolDown(std::string message, float timeout, Engine::Routine callback) {
    // A cool-down already waiting is not stopped here: its handle is only replaced.
    coolDownRoutine = StartCoroutine(DoStartCoolDown(std::move(message), timeout, std::move(callback)));
}

Engine::Routine TrickTextBase::DoStartCoolDown(std::string message, float timeout, Engine::Routine callback) {
    co_await Engine::WaitForSeconds{timeout};
    GameManager* manager = GameManager::Instance();
    if (manager && manager->GameState() == GameManager::GameStates::Running && !message.empty()) {
        AnnounceExclamation();
    }
    // Paid out whatever the state: a trick that completes after the run has ended still counts.
    TotalAmount = 0;
    coolDownRoutine.reset();
    if (callback.Valid()) StartCoroutine(std::move(callback));
}

void TrickTextBase::AnnounceExclamation() {
    Messages::DisplayTextMessageContent content;
    content.type = Messages::DisplayTextMessageType::DisplayTextMessage;
    content.value = 0;
    // The caller's marker text only decides that something is announced; the words come from the table.
    if (auto* exclamations = Localization::AccidentalInformationManager::Instance()) {
        content.message = exclamations->GetRandomText();
    }
    Publish<Messages::DisplayTextMessage>(std::move(content));
}

void TrickTextBase::StopCoolDown() {
    if (coolDownRoutine) StopCoroutine(*coolDownRoutine);
    coolDownRoutine.reset();
}

bool TrickTextBase::IsCooling() const {
    return coolDownRoutine && coolDownRoutine->IsRunning();
}

bool TrickTextBase::UpdatePlayer() {
    if (!_playerCar) _playerCar = Engine::Ref<Engine::GameObject>(GameManager::FindPlayerCar(runtime()));
    return static_cast<bool>(_playerCar);
}

Engine::Routine TrickTextBase::AddScore(float) {
    co_await Engine::NextFrame{};
}

Engine::Routine TrickTextBase::AddScore(int) {
    co_await Engine::NextFrame{};
}

}  // namespace Kestrane

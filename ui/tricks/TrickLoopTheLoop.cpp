#include "ui/tricks/TrickLoopTheLoop.h"

#include "game/GameManager.h"

void TrickLoopTheLoop::Start() {
    token.Subscribe<LoopTheLoopTriggerMessage>(this);
}

void TrickLoopTheLoop::handleGameMessage(const LoopTheLoopTriggerMessage& message) {
    if (message.Content != Kestrane::Common::RampLoopType::LoopComplete) return;
    // Two loops in quick succession both pay: the cool-down before is not stopped.
    coolDownRoutine = StartCoroutine(
        DoStartCoolDown("Loop the loop", _timeout, AddScore(Kestrane::Common::Score::LoopTheLoop)));
}

Engine::Routine TrickLoopTheLoop::AddScore(int value) {
    Kestrane::GameManager::Instance()->AddScore(value, Kestrane::ScoreType::LoopTheLoop);
    co_await Engine::NextFrame{};
}

/*
 * Turns each drift summary into a payout routine, delayed for Display and immediate for NoDisplay;
 * other drift states start nothing.
 */
#include "ui/tricks/DriftText.h"

#include "game/GameManager.h"

void DriftText::Start() {
    driftToken.Subscribe<Kestrane::Messages::DriftMessage>(this);
}

void DriftText::handleGameMessage(const Kestrane::Messages::DriftMessage& message) {
    // The points must stay a float: that selects the base class's float payout, whereas an int
    // given to an unqualified AddScore would reach the override below and pay the drift a second
    // time.
    const float points = message.Content.driftDistance * static_cast<float>(Kestrane::Common::Score::Drift);
    if (message.Content.driftState == Kestrane::Common::Drift::Display) {
        StartCoolDown(TrickTextBase::AddScore(points), 0.3f);
    } else if (message.Content.driftState == Kestrane::Common::Drift::NoDisplay) {
        StartCoroutine(TrickTextBase::AddScore(points));
    }
}

Engine::Routine DriftText::AddScore(int value) {
    Kestrane::GameManager::Instance()->AddScore(value, Kestrane::ScoreType::Drifting);
    co_await Engine::NextFrame{};
}

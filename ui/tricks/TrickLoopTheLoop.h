#pragma once

#include "game/Messages.h"
#include "game/Subscription.h"
#include "ui/tricks/TrickTextBase.h"

/// Scores a drive through a loop-the-loop: each LoopComplete of a loop's sensors pays 10 points
/// after its cool-down, with an exclamation.
class TrickLoopTheLoop : public Kestrane::TrickTextBase {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;

    virtual void handleGameMessage(const LoopTheLoopTriggerMessage& message);
    using Kestrane::TrickTextBase::AddScore;
    Engine::Routine AddScore(int value) override;

    void Start() override;

private:
    Kestrane::Subscription token;
};

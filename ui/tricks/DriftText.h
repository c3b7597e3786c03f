#pragma once

#include "game/Messages.h"
#include "game/Subscription.h"
#include "ui/tricks/TrickTextBase.h"

/// Hears each drift's summary: a long drift (Display) waits 0.3 s, a shorter one pays at once. Both
/// go through the float payout, which adds nothing here: the drift counter (DriftTimeText) pays
/// drifts, so they are never paid twice.
class DriftText : public Kestrane::TrickTextBase {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;

    virtual void handleGameMessage(const Kestrane::Messages::DriftMessage& message);
    using Kestrane::TrickTextBase::AddScore;
    Engine::Routine AddScore(int value) override;

    void Start() override;

private:
    Kestrane::Subscription driftToken;
};

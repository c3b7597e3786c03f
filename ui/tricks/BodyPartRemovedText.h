#pragma once

#include "game/Messages.h"
#include "game/Subscription.h"
#include "ui/tricks/TrickTextBase.h"

namespace Kestrane::UI::Tricks {

/// Pays for parts knocked off the car: a burst of breaks (each within half a second of the last)
/// pays 3 points once, with one exclamation.
class BodyPartRemovedText : public TrickTextBase {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;

    virtual void handleGameMessage(const Messages::BodyPartMessageDisplay& message);
    using TrickTextBase::AddScore;
    Engine::Routine AddScore(int value) override;

    void Start() override;

private:
    Subscription _token;
};

}  // namespace Kestrane::UI::Tricks

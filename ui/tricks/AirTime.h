#pragma once

#include "engine/core/Fields.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "ui/tricks/TrickTextBase.h"

namespace Kestrane::UI::Tricks {

/// Scores jumps: the seconds with all four wheels off the ground. Jumps over a second pay 2 points
/// a second, a long jump (more than AirTimeThreshold + 1 s, landed on all four) half as much again
/// with an exclamation; shorter hops wait in the chain total for the next jump that counts.
class AirTime : public TrickTextBase {
public:
    float AirTimeThreshold = 3;

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<AirTime> f) {
        TrickTextBase::Fields(f);
        f("AirTimeThreshold", &AirTime::AirTimeThreshold);
    }

    virtual void handleGameMessage(const Messages::WheelsOffGroundMessage& message);
    /// Closes the current jump; `amazing` for a long jump.
    void EndTrickAndAddScore(bool amazing);
    using TrickTextBase::AddScore;
    Engine::Routine AddScore(float value) override;

    void Start() override;
    void Update() override;

private:
    Subscription _airToken;
    Common::WheelOffGround _wheelState = Common::WheelOffGround::None;
    float _airtime = 0;
};

}  // namespace Kestrane::UI::Tricks

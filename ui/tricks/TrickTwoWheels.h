#pragma once

#include "game/Messages.h"
#include "game/Subscription.h"
#include "ui/tricks/TrickTextBase.h"

namespace Kestrane::UI::Tricks {

/// Scores rides on the two wheels of one side: over a second pays 2 points a second of the chain.
class TrickTwoWheels : public TrickTextBase {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;

    virtual void handleGameMessage(const Messages::WheelsOffGroundMessage& message);
    using TrickTextBase::AddScore;
    Engine::Routine AddScore(float value) override;

    void Start() override;
    void Update() override;

private:
    Subscription wheelToken;
    Common::WheelOffGround _wheelState = Common::WheelOffGround::None;
    float _time = 0;
};

}  // namespace Kestrane::UI::Tricks

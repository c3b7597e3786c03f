/*
 * Times rides on the wheels of one side and pays them out as a chain. Messages set the state,
 * Update counts while it is a one-side start, and any other state moves the time into TotalAmount
 * and may start the cool-down towards AddScore.
 */
#include "ui/tricks/TrickTwoWheels.h"

#include "engine/core/Runtime.h"
#include "ui/tricks/TrickState.h"

namespace Kestrane::UI::Tricks {

using W = Common::WheelOffGround;

namespace {
bool OnOneSide(W state) {
    return state == W::LeftStart || state == W::RightStart;
}
}  // namespace

void TrickTwoWheels::Start() {
    wheelToken.Subscribe<Messages::WheelsOffGroundMessage>(this);
}

void TrickTwoWheels::Update() {
    if (RunIsGoing() && OnOneSide(_wheelState)) _time += runtime().Time().DeltaTime();
}

void TrickTwoWheels::handleGameMessage(const Messages::WheelsOffGroundMessage& message) {
    if (!RunIsGoing()) return;
    const W state = message.Content.messageType;
    if (OnOneSide(state)) {
        // A ride that turns straight onto the other side starts over.
        _time = 0;
        StopCoolDown();
    } else {
        TotalAmount += _time;
        // The total is passed by value now, because TotalAmount is back at 0 when the payout runs.
        if (_time > Common::TrickThreshHold) StartCoolDown("WHEELS UP", AddScore(TotalAmount));
        _time = 0;
    }
    _wheelState = state;
}

Engine::Routine TrickTwoWheels::AddScore(float value) {
    // The cast drops the fraction: a chain of 2.9 s is paid as 2 s.
    GameManager::Instance()->AddScore(Common::Score::TwoWheels * static_cast<int>(value),
                                      ScoreType::TwoWheels);
    co_await Engine::NextFrame{};
}

}  // namespace Kestrane::UI::Tricks

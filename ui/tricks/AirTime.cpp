/*
 * Times the stretch with all wheels off the ground and turns it into points when it ends. Wheel
 * messages open and close the jump, Update adds up the frames between, and the inherited
 * TotalAmount gathers the seconds for the payout held in the cooldown. While no run is going,
 * neither the time nor the wheel state changes.
 */
#include "ui/tricks/AirTime.h"

#include "engine/core/Runtime.h"
#include "ui/tricks/TrickState.h"

namespace Kestrane::UI::Tricks {

using W = Common::WheelOffGround;

void AirTime::Start() {
    _airToken.Subscribe<Messages::WheelsOffGroundMessage>(this);
}

void AirTime::Update() {
    if (RunIsGoing() && _wheelState == W::AllStart) _airtime += runtime().Time().DeltaTime();
}

void AirTime::handleGameMessage(const Messages::WheelsOffGroundMessage& message) {
    if (!RunIsGoing()) return;
    const W state = message.Content.messageType;
    if (state == W::AllEnd) {
        EndTrickAndAddScore(_wheelState == W::AllStart && _airtime > AirTimeThreshold + 1.0f);
    } else if (state == W::AllStart) {
        _airtime = 0;
        StopCoolDown();  // a payout still pending waits for this jump
    } else {
        // Another wheel state, such as FrontStart or RearStart, closes the jump too, so an AllEnd
        // that follows finds _airtime at 0 and cannot make it a long one.
        EndTrickAndAddScore(false);
    }
    _wheelState = state;
}

void AirTime::EndTrickAndAddScore(bool amazing) {
    TotalAmount += _airtime;
    GameManager::Instance()->SessionStats.AddScore(_airtime, ScoreType::AirTime);
    if (_airtime > Common::TrickThreshHold) {
        StopCoolDown();
        // With 5 s in total a long jump pays for int(7.5) = 7 s, an ordinary one for 5: AddScore
        // drops the fraction before it multiplies.
        const float amount = amazing ? TotalAmount * 1.5f : TotalAmount;
        StartCoolDown(amazing ? "flying" : "", AddScore(amount));
        Messages::DisplayTextMessageContent banner;
        banner.type = Messages::DisplayTextMessageType::DisplayTextMessageRight;
        Publish<Messages::DisplayTextMessage>(std::move(banner));
    }
    _airtime = 0;
}

Engine::Routine AirTime::AddScore(float value) {
    GameManager::Instance()->AddScore(Common::Score::Airtime * static_cast<int>(value),
                                      ScoreType::AirtimeScore);
    co_await Engine::NextFrame{};
}

}  // namespace Kestrane::UI::Tricks

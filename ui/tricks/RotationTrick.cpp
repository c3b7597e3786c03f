/*
 * Turns the vehicle's frame-by-frame rotation into scored tricks. An opening wheel message clears
 * the state, LateUpdate then adds up the signed result of the subclass's Step, and CountRotation
 * pays out once the total passes FullTurn. The subclasses differ in how they measure a step and in
 * which wheel states open tracking. LoopTime holds the pending timeout that ends tracking.
 */
#include "ui/tricks/RotationTrick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "services/LocalizationManager.h"
#include "ui/tricks/TrickState.h"

namespace Kestrane::UI::Tricks {

using W = Common::WheelOffGround;

std::string TrickText(const std::string& english) {
    auto* texts = Localization::LocalizationManager::Instance();
    return texts ? texts->GetLocalizedString(english) : english;
}

void RotationTrick::Start() {
    _airToken.Subscribe<Messages::WheelsOffGroundMessage>(this);
    UpdatePlayer();
}

void RotationTrick::handleGameMessage(const Messages::WheelsOffGroundMessage& message) {
    if (!RunIsGoing()) return;
    const W state = message.Content.messageType;
    if (Opens(state)) {
        if (!UpdatePlayer()) return;
        quarter = half = thirdQuarter = full = false;
        ResetAngle(*_playerCar);
        totalRotation = 0;
        calculateRotation = true;
        _wheelState = state;
        StopCoolDown();  // a roll still waiting for its payout is lost
    } else if (state == W::AllStart && UpdatePlayer() && LoopTime) {
        // AllStart prolongs a timeout that is already pending but does not start one.
        RestartTimer();
    }
}

void RotationTrick::LateUpdate() {
    if (!RunIsGoing() || !calculateRotation || !UpdatePlayer()) return;
    // Steps are signed, so rocking back and forth cancels out: 200 degrees one way and 150 back
    // leave 50.
    totalRotation += Step(*_playerCar);
    const float turned = std::abs(totalRotation);
    // All four flags come from the same total, so a total of 320 sets them together in one frame.
    quarter = turned > 90;
    half = turned > 180;
    thirdQuarter = turned > 270;
    full = turned > FullTurn;
    if (turned > 90) RestartTimer();
    if (quarter && half && thirdQuarter && full) CountRotation();
}

void RotationTrick::CountRotation() {
    // The excess is dropped, not carried over: after 320 the next rotation starts from 0. Tracking
    // stays on, so one flight can count several.
    totalRotation = 0;
    quarter = half = thirdQuarter = full = false;
    coolDownRoutine = StartCoroutine(DoStartCoolDown("looping", _timeout, AddScore(Common::Score::Looping)));
    Messages::DisplayTextMessageContent banner;
    banner.type = Messages::DisplayTextMessageType::DisplayTextMessageRight;
    banner.message = TrickText("looping");
    Publish<Messages::DisplayTextMessage>(std::move(banner));
    RestartTimer();
}

void RotationTrick::RestartTimer() {
    if (LoopTime) StopCoroutine(*LoopTime);
    LoopTime = StartCoroutine(CheckLooping());
}

Engine::Routine RotationTrick::CheckLooping() {
    co_await Engine::WaitForSeconds{5};
    calculateRotation = false;
    _wheelState = W::None;
    // An empty LoopTime means that no timeout is pending. RestartTimer and the AllStart branch
    // both rely on that.
    LoopTime.reset();
}

Engine::Routine RotationTrick::AddScore(int value) {
    GameManager::Instance()->AddScore(value, ScoreType::Looping);
    co_await Engine::NextFrame{};
}

float TrickLoopRoll::Step(const Engine::GameObject& vehicle) {
    const float angle = vehicle.transform().EulerAngles().z;
    float step = angle - last;
    // Euler angles wrap at 360, so a raw difference across the seam is far too large. From 350 to
    // 10 it is -340, which becomes +20; from 10 to 350 it is 340, which becomes -20.
    if (step > 180) step -= 360;
    if (step < -180) step += 360;
    last = angle;
    return step;
}

bool TrickLoopRoll::Opens(W state) const {
    return state == W::LeftStart || state == W::RightStart;
}

void TrickVerticalLoopRoll::ResetAngle(const Engine::GameObject& vehicle) {
    _lastRotation = vehicle.transform().Rotation();
}

float TrickVerticalLoopRoll::Step(const Engine::GameObject& vehicle) {
    const glm::quat now = vehicle.transform().Rotation();
    // The twist of this frame's turn, in the vehicle's own axes, about its right (x) axis.
    glm::quat turn = glm::inverse(_lastRotation) * now;
    _lastRotation = now;
    if (turn.w < 0) turn = -turn;  // the shorter way round
    // A turn by an angle about x has sin(angle/2) in x and cos(angle/2) in w, so atan2 yields half
    // the angle. For 10 degrees x is about 0.087 and w about 0.996, which gives 10 again.
    return glm::degrees(2.0f * std::atan2(turn.x, turn.w));
}

bool TrickVerticalLoopRoll::Opens(W state) const {
    return state == W::LeftStart || state == W::RightStart || state == W::FrontStart || state == W::RearStart;
}

}  // namespace Kestrane::UI::Tricks

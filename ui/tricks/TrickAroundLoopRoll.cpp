#include "ui/tricks/TrickAroundLoopRoll.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "ui/tricks/RotationTrick.h"
#include "ui/tricks/TrickState.h"

using Kestrane::Common::WheelOffGround;
using Kestrane::UI::Tricks::RunIsGoing;

int TrickAroundLoopRoll::TurnCount(float degrees) {
    return static_cast<int>((std::abs(degrees) + 360.0f - Kestrane::UI::Tricks::RotationTrick::FullTurn) /
                            360.0f);
}

std::string TrickAroundLoopRoll::TurnText(int turns) {
    if (turns < 1) return {};
    using Kestrane::UI::Tricks::TrickText;
    return turns == 1 ? TrickText("ROUND AND AROUND") : TrickText("LOOPING AROUND X") + std::to_string(turns);
}

void TrickAroundLoopRoll::Start() {
    _airToken.Subscribe<Kestrane::Messages::WheelsOffGroundMessage>(this);
    UpdatePlayer();
}

bool TrickAroundLoopRoll::Lifted() const {
    return _wheelState == WheelOffGround::LeftStart || _wheelState == WheelOffGround::RightStart ||
           _wheelState == WheelOffGround::AllStart;
}

float TrickAroundLoopRoll::Heading() const {
    return _playerCar->transform().EulerAngles().y;
}

float TrickAroundLoopRoll::TwistSinceLastFrame() {
    // The part of the frame's rotation that is about the world's vertical. The heading read from
    // Euler angles jumps by 180 degrees when the nose passes the vertical, so a flip would count
    // as half a turn each time; a rotation about a level axis has no part about the vertical.
    const glm::quat rotation = _playerCar->transform().Rotation();
    glm::quat step = rotation * glm::inverse(_lastRotation);
    if (step.w < 0) step = -step;  // the shorter way round
    _lastRotation = rotation;
    const glm::vec3 axisTimesSine(step.x, step.y, step.z);
    const float sine = glm::length(axisTimesSine);
    if (sine < 1e-7f) return 0;
    const float angle = 2.0f * std::atan2(sine, step.w);
    return glm::degrees(angle) * axisTimesSine.y / sine;
}

void TrickAroundLoopRoll::LateUpdate() {
    if (!RunIsGoing() || !Lifted() || !_playerCar) return;
    _turned += TwistSinceLastFrame();
    _rotationEnd = Heading();
}

void TrickAroundLoopRoll::handleGameMessage(const Kestrane::Messages::WheelsOffGroundMessage& message) {
    if (!RunIsGoing()) return;
    // The game's car is placed after the canvas has started, and each run brings a new one: it is
    // looked up again while none is known (looked up at the start alone, no turn ever counted).
    UpdatePlayer();
    const WheelOffGround state = message.Content.messageType;
    switch (state) {
        case WheelOffGround::LeftStart:
        case WheelOffGround::RightStart:
        case WheelOffGround::AllStart:
            StopCoolDown();
            if (_playerCar) {
                _rotationStart = _rotationEnd = Heading();
                _lastRotation = _playerCar->transform().Rotation();
            }
            _turned = 0;
            break;
        case WheelOffGround::None:
        case WheelOffGround::LeftEnd:
        case WheelOffGround::RightEnd:
        case WheelOffGround::AllEnd:
            if (_playerCar) {
                const int turns = TurnCount(_turned + TwistSinceLastFrame());
                _rotationStart = _rotationEnd = Heading();
                _turned = 0;
                if (turns >= 1) {
                    const std::string words = TurnText(turns);
                    coolDownRoutine = StartCoroutine(
                        DoStartCoolDown(words, _timeout, AddScore(Kestrane::Common::Score::Looping)));
                    Kestrane::Messages::DisplayTextMessageContent banner;
                    banner.type = Kestrane::Messages::DisplayTextMessageType::DisplayTextMessageRight;
                    banner.message = words;
                    Publish<Kestrane::Messages::DisplayTextMessage>(std::move(banner));
                }
            }
            break;
        default:
            break;
    }
    _wheelState = state;
}

Engine::Routine TrickAroundLoopRoll::AddScore(int value) {
    Kestrane::GameManager::Instance()->AddScore(value, Kestrane::ScoreType::Rolling);
    co_await Engine::NextFrame{};
}

#include "ui/tricks/TrickAroundLoopRoll.h"

#include <cmath>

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

void TrickAroundLoopRoll::LateUpdate() {
    if (!RunIsGoing() || !Lifted() || !_playerCar) return;
    const float heading = Heading();
    _turned += std::remainder(heading - _rotationEnd, 360.0f);
    _rotationEnd = heading;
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
            if (_playerCar) _rotationStart = _rotationEnd = Heading();
            _turned = 0;
            break;
        case WheelOffGround::None:
        case WheelOffGround::LeftEnd:
        case WheelOffGround::RightEnd:
        case WheelOffGround::AllEnd:
            if (_playerCar) {
                const int turns = TurnCount(_turned + std::remainder(Heading() - _rotationEnd, 360.0f));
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

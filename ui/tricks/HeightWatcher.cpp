/*
 * Tracks the highest point of a jump and celebrates when the car comes down far enough below it.
 * AllStart opens a jump, Update raises the peak while that state lasts, and the next different
 * wheel message measures the drop. A part lost in the air goes to ShootParticle directly, while a
 * repair kit closes the jump early and suppresses the next wheel message.
 */
#include "ui/tricks/HeightWatcher.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "ui/tricks/TrickState.h"

namespace Kestrane::UI {

using W = Common::WheelOffGround;
using Tricks::RunIsGoing;

void HeightWatcher::Start() {
    _airToken.Subscribe<Messages::WheelsOffGroundMessage>(this);
    _powerToken.Subscribe<Messages::PowerUpMessage>(this);
    _partToken.Subscribe<Messages::BodyPartMessageRemove>(this);
}

Engine::GameObject* HeightWatcher::CurrentCar() {
    if (!_currentCar) _currentCar = Engine::Ref<Engine::GameObject>(GameManager::FindPlayerCar(runtime()));
    return _currentCar.Get();
}

float HeightWatcher::Height() {
    try {
        Engine::GameObject* car = CurrentCar();
        // Thrown and caught in this function, so a missing car is reported and measured as 0
        // rather than ending Update.
        if (!car) throw std::runtime_error("HeightWatcher has no vehicle to measure");
        return car->transform().Position().y;
    } catch (const std::exception& error) {
        runtime().Platform().CrashReporter().RecordException(error, "HeightWatcher");
        return 0;
    }
}

void HeightWatcher::Update() {
    if (RunIsGoing() && _wheelState == W::AllStart) maxHeight = std::max(maxHeight, Height());
}

void HeightWatcher::handleGameMessage(const Messages::WheelsOffGroundMessage& message) {
    if (!RunIsGoing()) return;
    const W state = message.Content.messageType;
    // The repair itself set AllEnd, so this message only uses up the flag; its state is not
    // recorded, and jumps count again from the next AllStart.
    if (partFixCollected && _wheelState == W::AllEnd) {
        partFixCollected = false;  // the landing after a repair in the air is not celebrated
        return;
    }
    if (state == W::AllStart) {
        maxHeight = 0;
        StopCoolDown();
    } else if (_wheelState == W::AllStart && maxHeight - Height() > HeightTrigger) {
        // A peak of 7.5 m and a touchdown at 4 m is a drop of 3.5 m, over the default trigger of
        // 3; a drop of exactly 3 does not count.
        ShootParticle(message.Content.position);
    }
    _wheelState = state;
}

void HeightWatcher::handleGameMessage(const Messages::BodyPartMessageRemove&) {
    // The wheel state is left as it is, so the landing that follows can still be celebrated too.
    if (_wheelState != W::AllStart) return;
    if (Engine::GameObject* car = CurrentCar()) ShootParticle(car->transform().Position());
}

void HeightWatcher::handleGameMessage(const Messages::PowerUpMessage& message) {
    if (message.Content.Type != Common::PowerUpType::PartFix) return;
    // Leaving AllStart also stops Update from raising the peak and lost parts from celebrating
    // until another jump opens.
    _wheelState = W::AllEnd;
    partFixCollected = true;
}

void HeightWatcher::ShootParticle(const glm::vec3& position) {
    StopCoolDown();
    StartCoolDown("flying", AddScore(TotalAmount));
    ++_celebrations;
    if (Engine::GameObject* burst = LandingParticle.Get()) {
        // One burst at a time: the last one has long faded when the next landing comes.
        if (Engine::GameObject* last = _lastBurst.Get()) runtime().Destroy(last);
        // glm takes w first, so this is the identity rotation; the copy hangs under this object.
        Engine::GameObject* copy =
            runtime().Instantiate(*burst, position, glm::quat(1, 0, 0, 0), &transform());
        copy->SetActive(true);
        _lastBurst = Engine::Ref<Engine::GameObject>(copy);
    }
}

Engine::Routine HeightWatcher::AddScore(float value) {
    // Nothing adds to the total here, so a celebrated landing pays no points of its own.
    GameManager::Instance()->AddScore(Common::Score::Airtime * static_cast<int>(value),
                                      ScoreType::AirtimeScore);
    co_await Engine::NextFrame{};
}

}  // namespace Kestrane::UI

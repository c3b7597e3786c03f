/*
 * Times the boost on the gauge's slider, with sliderEnabled telling whether a boost is being
 * counted. A boost message goes through FindPlayer, which fills the slider, and AnimateIn, which
 * sets the flag; Update then counts down. An empty slider, a repair and the vehicle's death all
 * end in AnimateOut, which clears the flag and publishes BoostEnd.
 */
#include "ui/hud/BoostSlider.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/GameManager.h"
#include "vehicle/VehicleController.h"

using Kestrane::GameManager;
using Kestrane::Common::PowerUpType;
namespace Messages = Kestrane::Messages;

void BoostSlider::Start() {
    _powerUpToken.Subscribe<Messages::PowerUpMessage>(this);
    _partKillToken.Subscribe<Messages::BodyPartKillMessage>(
        [this](const Messages::BodyPartKillMessage& message) { handlePartKillGameMessage(message); });
    slider = Engine::Ref<Engine::UI::Slider>(gameObject().GetComponent<Engine::UI::Slider>());
    canvasGroup = Engine::Ref<Engine::UI::CanvasGroup>(gameObject().GetComponent<Engine::UI::CanvasGroup>());
    // Hides the gauge directly and not through AnimateOut, which would also publish a BoostEnd.
    InstantSlider(false);
}

void BoostSlider::OnDestroy() {
    _powerUpToken.Reset();
    _partKillToken.Reset();
}

bool BoostSlider::FindPlayer(PowerUpType powerUpType) {
    if (!MonoBase::FindPlayer()) return false;
    // Other types need only the vehicle lookup, so true here means a vehicle was found and says
    // nothing about the slider.
    if (powerUpType != PowerUpType::Boost) return true;
    Engine::UI::Slider* gauge = slider.Get();
    if (!gauge) {
        runtime().Platform().CrashReporter().RecordError("the boost gauge has no slider", "",
                                                         "BoostSlider.FindPlayer");
        return false;
    }
    // The maximum goes first because the value is read back from it: a boost of 5 s gives 5 for
    // both.
    gauge->SetMaxValue(vehicleController->BoostSpeedTime());
    gauge->SetValue(gauge->MaxValue());
    return true;
}

void BoostSlider::InstantSlider(bool show) {
    if (Engine::UI::Slider* gauge = slider.Get()) gauge->SetEnabled(show);
    if (Engine::UI::CanvasGroup* group = canvasGroup.Get()) group->alpha = show ? 1.0f : 0.0f;
    if (Engine::GameObject* icon = SliderIcon.Get()) icon->SetActive(show);
}

// Uses boostAnimator unchecked; callers must test it first, as AnimateIn and AnimateOut do.
void BoostSlider::PlayState(const char* state) {
    // A broken animation must not keep the boost from ending: it is reported and the gauge goes on.
    if (!boostAnimator->Play(state))
        runtime().Platform().CrashReporter().RecordError(
            std::string("the boost gauge's animator cannot play \"") + state + "\"", "", "BoostSlider");
}

void BoostSlider::AnimateIn() {
    sliderEnabled = true;
    if (boostAnimator)
        PlayState(ShowState);
    else
        InstantSlider(true);
}

void BoostSlider::AnimateOut() {
    sliderEnabled = false;
    if (boostAnimator)
        PlayState(FadeState);
    else
        InstantSlider(false);
    // This is the message type the gauge itself listens to; BoostEnd falls into the default case
    // of handleGameMessage and does nothing there.
    Publish<Messages::PowerUpMessage>(Messages::PowerUpMessageBody(PowerUpType::BoostEnd));
}

void BoostSlider::handleGameMessage(const Messages::PowerUpMessage& message) {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->GameState() != GameManager::GameStates::Running) return;
    switch (message.Content.Type) {
        case PowerUpType::Boost:
            // Stops the old count first, so if FindPlayer fails the gauge stays stopped. On
            // success AnimateIn sets the flag again, and no BoostEnd is published in between.
            sliderEnabled = false;
            if (FindPlayer(PowerUpType::Boost)) AnimateIn();
            break;
        case PowerUpType::PartFix: {
            // The game manager hears the pick-up first and has already put a repaired car in place
            // of a damaged one; a boosted car that is no longer the player's was repaired, which
            // ends its boost as a repair of the car still driving would.
            const Kestrane::Vehicle::VehicleController* boosted = vehicleController.Get();
            FindPlayer(PowerUpType::PartFix);
            const bool repaired = boosted != vehicleController.Get();
            // Without a running boost a repair changes nothing here, so no stray BoostEnd goes
            // out.
            if (sliderEnabled && vehicleController && (repaired || vehicleController->IsDamaged())) {
                sliderEnabled = false;
                if (slider) slider->SetEnabled(false);
                AnimateOut();
            }
            break;
        }
        default:
            break;
    }
}

void BoostSlider::handlePartKillGameMessage(const Messages::BodyPartKillMessage& message) {
    if (message.Content != Kestrane::Common::BodyPartKillType::PlayerDead) return;
    // Released before AnimateOut, so the gauge takes no further pick-ups after the death and does
    // not hear its own BoostEnd.
    _powerUpToken.Reset();
    if (sliderEnabled) AnimateOut();
    StartCoroutine(HideSlider());
}

Engine::Routine BoostSlider::HideSlider() {
    co_await Engine::WaitForSeconds{HideSeconds};
    // The slider is tested again because it may have gone during the wait.
    if (slider) slider->SetEnabled(false);
}

void BoostSlider::Update() {
    Engine::UI::Slider* gauge = slider.Get();
    if (!gauge || !player || !sliderEnabled) return;
    gauge->SetValue(gauge->Value() - runtime().Time().DeltaTime());
    // Ends slightly before zero: a boost of 5 s is over after about 4.9 s. AnimateOut clears
    // sliderEnabled, so this happens once per boost.
    if (gauge->Value() <= EmptyAt) AnimateOut();
}

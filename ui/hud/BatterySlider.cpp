/*
 * Runs the battery down on the gauge's slider, which holds the remaining time itself; the vehicle
 * gets a copy. A battery message fills the slider and sets sliderEnabled, Update drains it frame
 * by frame, and at the empty mark the flag is cleared and PowerOut announces the death after a
 * short wait. A later battery message sets the flag again.
 */
#include "ui/hud/BatterySlider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIParticle.h"
#include "game/GameManager.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::UI {
namespace {

// Null both without a manager and in any state other than Running, so callers need a single test.
GameManager* RunningManager() {
    GameManager* manager = GameManager::Instance();
    return manager && manager->GameState() == GameManager::GameStates::Running ? manager : nullptr;
}

}  // namespace

void BatterySlider::Start() {
    _powerUpToken.Subscribe<Messages::PowerUpMessage>(this);
    // The callback holds a bare this, so the subscription must be released before the gauge goes,
    // as OnDestroy does.
    _partKillToken.Subscribe<Messages::BodyPartKillMessage>(
        [this](const Messages::BodyPartKillMessage& message) { handlePartKillGameMessage(message); });
    slider = Engine::Ref<Engine::UI::Slider>(gameObject().GetComponent<Engine::UI::Slider>());
    particle = Engine::Ref<Engine::UI::UIParticle>(
        gameObject().GetComponentInChildren<Engine::UI::UIParticle>(true));
    if (particle) particle->Stop();
}

void BatterySlider::OnDestroy() {
    _powerUpToken.Reset();
    _partKillToken.Reset();
}

void BatterySlider::FindPlayer(Common::PowerUpType powerUpType) {
    // For other power-up types the call only looks up the player and leaves the gauge alone.
    if (!MonoBase::FindPlayer() || powerUpType != Common::PowerUpType::Battery) return;
    Engine::UI::Slider* gauge = slider.Get();
    if (!gauge) {
        runtime().Platform().CrashReporter().RecordError("the battery gauge has no slider", "",
                                                         "BatterySlider.FindPlayer");
        return;
    }
    // The maximum is set first because the next line reads it back: a capacity of 40 s gives a
    // maximum and a value of 40.
    gauge->SetMaxValue(vehicleController->BatteryLife());
    gauge->SetValue(gauge->MaxValue());
}

void BatterySlider::handleGameMessage(const Messages::PowerUpMessage& message) {
    if (!RunningManager() || message.Content.Type != Common::PowerUpType::Battery) return;
    FindPlayer(Common::PowerUpType::Battery);
    sliderEnabled = true;
}

void BatterySlider::handlePartKillGameMessage(const Messages::BodyPartKillMessage& message) {
    if (message.Content == Common::BodyPartKillType::PlayerDead && particle) particle->Stop();
}

void BatterySlider::Update() {
    Engine::UI::Slider* gauge = slider.Get();
    Vehicle::VehicleController* vehicle = vehicleController.Get();
    if (!gauge || !player || !vehicle || !sliderEnabled) return;
    float seconds = runtime().Time().DeltaTime();
    // With the boost on, a frame of 0.02 s takes 0.03 s off the battery.
    if (vehicle->BoostSpeedEnabled()) seconds *= BoostDrainFactor;
    ShowSparks(vehicle->BoostSpeedEnabled());
    GameManager* manager = GameManager::Instance();
    // Without a manager the battery drains, just as with EnableBattery on.
    if (!manager || manager->Config.EnableBattery) gauge->SetValue(gauge->Value() - seconds);
    vehicle->BatteryLifeCurrent = gauge->Value();
    if (gauge->Value() <= EmptyAt) {
        // Cleared before the coroutine starts, so later frames return early and do not start it
        // again. From 0.11, a frame of 0.02 s leaves 0.09, which is below EmptyAt and ends the
        // count.
        sliderEnabled = false;
        StartCoroutine(PowerOut());
    }
}

void BatterySlider::ShowSparks(bool boosting) {
    Engine::UI::UIParticle* sparks = particle.Get();
    if (!sparks) return;
    // Called every frame, so it acts only when the boost and the sparks disagree; sparks already
    // playing are not restarted.
    if (boosting && !sparks->IsPlaying()) {
        sparks->Stop();
        sparks->Play();
    } else if (!boosting && sparks->IsPlaying()) {
        sparks->Stop();
    }
}

Engine::Routine BatterySlider::PowerOut() {
    co_await Engine::WaitForSeconds{PowerOutSeconds};
    Publish<Messages::BodyPartKillMessage>(Common::BodyPartKillType::BatteryDead);
    if (particle) particle->Stop();
}

}  // namespace Kestrane::UI

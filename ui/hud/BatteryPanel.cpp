/*
 * Watches the battery through the gauge's slider and keeps no clock of its own. While the game
 * runs, Update compares the slider with the threshold, and a playing animation holds back the next
 * warning. Incoming messages only take the warning down.
 */
#include "ui/hud/BatteryPanel.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/GameManager.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::UI {

void BatteryPanel::Start() {
    _slider = Engine::Ref<Engine::UI::Slider>(gameObject().GetComponentInChildren<Engine::UI::Slider>(true));
    _animation = Engine::Ref<Engine::Animation>(gameObject().GetComponent<Engine::Animation>());
    ShowWarning(false);
    _token.Subscribe<Messages::BodyPartKillMessage>(this);
    _powerUpToken.Subscribe<Messages::PowerUpMessage>(this);
    FindPlayer();
    // The slider counts seconds, so a vehicle with 30 s of battery sets the threshold to 10.
    // Without a vehicle the field keeps its value.
    if (vehicleController) batteryLowThreshold = vehicleController->BatteryLife() / 3;
}

void BatteryPanel::OnDestroy() {
    ShowWarning(false);
    _token.Reset();
    _powerUpToken.Reset();
}

void BatteryPanel::ShowWarning(bool show) {
    if (Engine::GameObject* panel = LowBatteryPanel.Get()) panel->SetActive(show);
}

void BatteryPanel::handleGameMessage(const Messages::BodyPartKillMessage& message) {
    // The panel publishes this same message type for a low battery; the test on the content keeps
    // that from hiding the warning.
    if (message.Content == Common::BodyPartKillType::PlayerDead) ShowWarning(false);
}

void BatteryPanel::handleGameMessage(const Messages::PowerUpMessage& message) {
    if (message.Content.Type == Common::PowerUpType::Battery) ShowWarning(false);
}

void BatteryPanel::Update() {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->GameState() != GameManager::GameStates::Running) return;
    Engine::UI::Slider* slider = _slider.Get();
    Engine::Animation* animation = _animation.Get();
    // A value equal to the threshold already counts as low: with a threshold of 10, 10 warns and
    // 10.1 does not.
    if (!slider || slider->Value() > batteryLowThreshold || (animation && animation->IsPlaying())) return;
    if (animation) animation->Play(BatteryLowClip);
    Publish<Messages::BodyPartKillMessage>(Common::BodyPartKillType::BatteryLow);
    ShowWarning(true);
}

}  // namespace Kestrane::UI

/*
 * Drives three lamps from two message streams, warnings and vehicle damage. Both handlers switch
 * lamps through Light, and the second also plays or stops the alarm on the Animation that Start
 * looks up on the same object. Start puts the lamps out before it subscribes, so no message it
 * receives is wiped by that.
 */
#include "ui/hud/DashboardLights.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"

namespace Kestrane::UI {

void DashboardLights::Start() {
    All(false);
    warningToken.Subscribe<Messages::WarningLightMessage>(this);
    deadToken.Subscribe<Messages::BodyPartKillMessage>(this);
    _animation = Engine::Ref<Engine::Animation>(gameObject().GetComponent<Engine::Animation>());
}

void DashboardLights::OnDestroy() {
    warningToken.Reset();
    deadToken.Reset();
}

// An unset or vanished lamp is skipped, so the others still switch.
void DashboardLights::Light(const Engine::Ref<Engine::GameObject>& lamp, bool active) {
    if (Engine::GameObject* object = lamp.Get()) object->SetActive(active);
}

void DashboardLights::All(bool active) {
    Light(WarningLight, active);
    Light(CriticalLight, active);
    Light(TotalFailureLight, active);
}

// Lights add up: Warning followed by Critical leaves both lamps lit, as only None turns any off
// here.
void DashboardLights::handleGameMessage(const Messages::WarningLightMessage& message) {
    switch (message.Content) {
        case Common::WarningLightType::None:
            All(false);
            break;
        case Common::WarningLightType::Warning:
            Light(WarningLight, true);
            break;
        case Common::WarningLightType::Critical:
            Light(CriticalLight, true);
            break;
    }
}

void DashboardLights::handleGameMessage(const Messages::BodyPartKillMessage& message) {
    Engine::Animation* alarm = _animation.Get();
    switch (message.Content) {
        case Common::BodyPartKillType::None:
            return;
        case Common::BodyPartKillType::BatteryLow:
            Light(TotalFailureLight, true);
            if (alarm) alarm->Play(BatteryAlarm);
            return;
        // Every kind not named above lands here, so one added to the enumeration would also light
        // all three lamps.
        default:
            // The alarm blinks the battery lamp: stopped first, so that it leaves it on.
            if (alarm) alarm->Stop();
            All(true);
            return;
    }
}

}  // namespace Kestrane::UI

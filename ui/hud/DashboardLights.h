#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "messenger/IGameMessageHandler.h"

namespace Engine {
class Animation;
}

namespace Kestrane::UI {

/// The dashboard's three warning lamps. Damage lights the warning lamp, then the critical one; a
/// low battery lights the battery lamp and plays the battery alarm ("Dashboard Battery"); the
/// vehicle's end (a dead battery, a kill) lights all three. Lamps only ever come on until a
/// WarningLightMessage None (sent for every new vehicle) puts them all out.
class DashboardLights : public Engine::Component,
                        public GameMessenger::Interfaces::IGameMessageHandler<Messages::WarningLightMessage>,
                        public GameMessenger::Interfaces::IGameMessageHandler<Messages::BodyPartKillMessage> {
public:
    static constexpr const char* BatteryAlarm = "Dashboard Battery";

    Engine::Ref<Engine::GameObject> WarningLight;
    Engine::Ref<Engine::GameObject> CriticalLight;
    Engine::Ref<Engine::GameObject> TotalFailureLight;

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<DashboardLights> f) {
        f("WarningLight", &DashboardLights::WarningLight);
        f("CriticalLight", &DashboardLights::CriticalLight);
        f("TotalFailureLight", &DashboardLights::TotalFailureLight);
    }

    /// Every lamp on or off.
    void All(bool active);
    void handleGameMessage(const Messages::WarningLightMessage& message) override;
    void handleGameMessage(const Messages::BodyPartKillMessage& message) override;

    void Start() override;
    void OnDestroy() override;

private:
    static void Light(const Engine::Ref<Engine::GameObject>& lamp, bool active);

    Subscription warningToken;
    Subscription deadToken;
    Engine::Ref<Engine::Animation> _animation;
};

}  // namespace Kestrane::UI

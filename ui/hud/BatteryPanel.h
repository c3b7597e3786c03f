#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "game/MonoBase.h"
#include "game/Subscription.h"
#include "messenger/IGameMessageHandler.h"

namespace Engine::UI {
class Slider;
}

namespace Kestrane::UI {

/// The panel around the battery gauge: once a third of the battery is left it plays its clip
/// "BatteryLow", publishes BatteryLow and shows the low-battery warning, and again each time the
/// clip has finished while the battery stays low. A battery pick-up or the vehicle's death hides
/// the warning. The third is taken of the vehicle there is when the panel starts; with none yet it
/// warns at 3 s.
class BatteryPanel : public MonoBase,
                     public GameMessenger::Interfaces::IGameMessageHandler<Messages::BodyPartKillMessage>,
                     public GameMessenger::Interfaces::IGameMessageHandler<Messages::PowerUpMessage> {
public:
    static constexpr const char* BatteryLowClip = "BatteryLow";

    Engine::Ref<Engine::GameObject> LowBatteryPanel;  // the warning, shown while the battery is low
    float batteryLowThreshold = 3;                    // seconds left; a third of the capacity from start

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<BatteryPanel> f) {
        f("LowBatteryPanel", &BatteryPanel::LowBatteryPanel);
        f("batteryLowThreshold", &BatteryPanel::batteryLowThreshold);
    }

    void handleGameMessage(const Messages::BodyPartKillMessage& message) override;
    void handleGameMessage(const Messages::PowerUpMessage& message) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowWarning(bool show);

    Engine::Ref<Engine::UI::Slider> _slider;
    Subscription _token;  // both released when the panel goes
    Subscription _powerUpToken;
};

}  // namespace Kestrane::UI

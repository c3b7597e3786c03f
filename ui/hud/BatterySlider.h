#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/Common.h"
#include "game/Messages.h"
#include "game/MonoBase.h"
#include "game/Subscription.h"
#include "messenger/IGameMessageHandler.h"

namespace Engine::UI {
class Slider;
class UIParticle;
}  // namespace Engine::UI

namespace Kestrane::UI {

/// The battery gauge, and the battery's clock: while the run goes on it counts the slider down by
/// the frame time (1.5 times as fast while the speed boost is on, with sparks on the gauge), writes
/// what is left into the vehicle's BatteryLifeCurrent and, when it is empty, publishes the
/// battery's death (the vehicle brakes to a halt and dies). It starts counting, full, at the
/// battery message the vehicle sends as it starts and at every battery pick-up. With the run's
/// EnableBattery off the value stands still and the vehicle still hears it every frame.
class BatterySlider : public MonoBase,
                      public GameMessenger::Interfaces::IGameMessageHandler<Messages::PowerUpMessage> {
public:
    /// How much faster the battery drains while the speed boost is on.
    static constexpr float BoostDrainFactor = 1.5f;
    /// Seconds left at which the battery counts as empty.
    static constexpr float EmptyAt = 0.1f;
    /// From the empty gauge to the battery's death.
    static constexpr float PowerOutSeconds = 0.1f;

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<BatterySlider>) {}

    /// MonoBase::FindPlayer; for a battery, the gauge's maximum becomes the vehicle's capacity and
    /// its value the maximum.
    void FindPlayer(Common::PowerUpType powerUpType);
    void handleGameMessage(const Messages::PowerUpMessage& message) override;
    void handlePartKillGameMessage(const Messages::BodyPartKillMessage& message);

    bool SliderEnabled() const { return sliderEnabled; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    using MonoBase::FindPlayer;
    /// The sparks show while the boost is on, and go when it is off.
    void ShowSparks(bool boosting);
    Engine::Routine PowerOut();

    Engine::Ref<Engine::UI::Slider> slider;
    Subscription _powerUpToken;  // both released when the gauge goes
    Subscription _partKillToken;
    bool sliderEnabled = false;
    Engine::Ref<Engine::UI::UIParticle> particle;
};

}  // namespace Kestrane::UI

#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "ui/tricks/TrickTextBase.h"

namespace Kestrane::UI::Tricks {

/// Puts the drift counter on the game canvas while the car drifts and takes it off (paying it) half
/// a second after the drift ends, unless another drift starts first: then the same counter counts
/// on. Slowing to 5 km/h or a repair kit ends the drift's display as the drift's end would; the
/// vehicle's death removes the counter at once.
class DriftTimeTextViewer : public TrickTextBase {
public:
    Engine::Ref<Engine::GameObject> DriftTimeText;  // the counter template

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<DriftTimeTextViewer> f) {
        f("DriftTimeText", &DriftTimeTextViewer::DriftTimeText);
    }

    /// The counter on screen, or null.
    Engine::GameObject* TextInstance() const { return textInstance.Get(); }

    virtual void handleGameMessage(const Messages::DriftMessageSimple& message);
    void handleGameMessageSpeedMessage(const Messages::SpeedMessage& message);
    void handleGameMessagePowerUpMessage(const Messages::PowerUpMessage& message);
    void handleGameMessageBodyPartKillMessage(const Messages::BodyPartKillMessage& message);
    Engine::Routine Remove() override;

    void Start() override;

private:
    void Handle(Common::Drift drift);
    static bool IsDead();

    Subscription _token;
    Subscription _tokenSpeed;
    Subscription _tokenPowerUp;
    Subscription _killToken;
    Engine::Ref<Engine::GameObject> canvasObject;
    Engine::Ref<Engine::GameObject> textInstance;
    Common::Drift lastMessage = Common::Drift::None;
};

}  // namespace Kestrane::UI::Tricks

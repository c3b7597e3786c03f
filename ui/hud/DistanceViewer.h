#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "messenger/IGameMessageHandler.h"

namespace Engine::UI {
class Text;
}

namespace Kestrane::UI {

/// The dashboard's distance readout: whole metres driven in this run, in the text label on its
/// object, summed from the vehicle's DistanceMessages. It refreshes every frame, paused or not.
class DistanceViewer : public Engine::Component,
                       public GameMessenger::Interfaces::IGameMessageHandler<Messages::DistanceMessage> {
public:
    float distance = 0;                          // metres
    Engine::Ref<Engine::UI::Text> distanceText;  // found on start

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<DistanceViewer>) {}

    void handleGameMessage(const Messages::DistanceMessage& message) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Subscription token;
};

}  // namespace Kestrane::UI

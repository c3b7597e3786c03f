#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "messenger/IGameMessageHandler.h"

namespace Kestrane::UI {

/// Shows a HUD panel only during the run: the panel is switched off when the screen starts, on at
/// the start of each run, and off again when the death camera starts (a CameraMessage that is not
/// the audio's). Its components therefore start with the run, once the vehicle is placed.
class GameUIVisible2 : public Engine::Component,
                       public GameMessenger::Interfaces::IGameMessageHandler<Messages::GamestartMessage> {
public:
    Engine::Ref<Engine::GameObject> ChildPanel;

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<GameUIVisible2> f) { f("ChildPanel", &GameUIVisible2::ChildPanel); }

    void handleGameMessage(const Messages::GamestartMessage& message) override;
    void handleGameEnd(const Messages::CameraMessage& message);

    void Start() override;
    void OnDestroy() override;

private:
    Subscription _token;  // both released when the component goes
    Subscription _endToken;
};

}  // namespace Kestrane::UI

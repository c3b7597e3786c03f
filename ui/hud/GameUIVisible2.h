#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "messenger/IGameMessageHandler.h"

namespace Kestrane::UI {

/// Shows a child panel only during the run: hidden when it comes into play, shown when a run
/// starts, hidden again when the death camera starts (the camera's audio cue, Common::CAMERA_AUDIO,
/// is no start of it). It listens for the whole life of the screen.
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
    void Show(bool active);

    Subscription _token;
    Subscription _endToken;
};

}  // namespace Kestrane::UI

#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/Messages.h"
#include "game/MonoBase.h"
#include "game/Subscription.h"

namespace Kestrane::UI {

/// On the game canvas: once the run has ended it plants the dead flag on the ground below the
/// wreck and, when the flag's clip ends (or at once without ground below), shows the end screen.
class GameEndLoader : public MonoBase {
public:
    Engine::Ref<Engine::GameObject> GameEndScreen;  // template of the end screen
    Engine::Ref<Engine::GameObject> DeadFlag;       // template of the flag

    static void Fields(Engine::FieldList<GameEndLoader> f) {
        f("GameEndScreen", &GameEndLoader::GameEndScreen);
        f("DeadFlag", &GameEndLoader::DeadFlag);
    }

    virtual void handleGameMessage(const Messages::UIMessageWithBody& message);
    virtual void handleGameMessage(const Messages::ButtonEventMessage& message);
    void ShowEndScreen();

    void Start() override;

private:
    Engine::Ref<Engine::UI::Canvas> canvas;
    Subscription _token;
    Subscription _uiToken;
};

}  // namespace Kestrane::UI

#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/Messages.h"
#include "game/MonoBase.h"
#include "game/Subscription.h"

namespace Kestrane::UI {

/// Shows the pause panel (in the main menu: the settings panel, the same template) and the about
/// panel in its place. Sets Pause and Running around a run's pause, GameRestart for a restart;
/// from the main menu the state stays MainMenu.
class PauseMenu : public MonoBase {
public:
    Engine::Ref<Engine::GameObject> pausePanel;
    Engine::Ref<Engine::GameObject> aboutPanel;
    Engine::Ref<Engine::GameObject> panel;  // on screen, or none
    Engine::Ref<Engine::GameObject> about;  // on screen, or none

    static void Fields(Engine::FieldList<PauseMenu> f) {
        f("pausePanel", &PauseMenu::pausePanel);
        f("aboutPanel", &PauseMenu::aboutPanel);
    }

    void ShowPanel();
    virtual void handleGameMessage(const Messages::ButtonEventMessage& message);

    void Start() override;

private:
    void ClosePanel(Common::ButtonType button);
    void ShowAbout();
    Engine::Transform* CanvasTransform();

    Engine::Ref<Engine::UI::Canvas> canvas;
    Subscription _token;
};

}  // namespace Kestrane::UI

#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/Messages.h"
#include "game/MonoBase.h"
#include "game/Subscription.h"

namespace Kestrane::UI {

/// The screens before a run, on the menu canvas: the main panel, the terms panel, the vehicle
/// chooser and the start countdown, each made from its template when it is needed and destroyed
/// when it is left. It sets the states MainMenu, TOS, StartCountdown and Running.
class MainMenu : public MonoBase {
public:
    Engine::Ref<Engine::GameObject> mainPanel;
    Engine::Ref<Engine::GameObject> countdownPanel;
    Engine::Ref<Engine::GameObject> TOSPanel;
    Engine::Ref<Engine::GameObject> CarChangerPanel;

    // The panels on screen, or none.
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::GameObject> countPanel;
    Engine::Ref<Engine::GameObject> tos;
    Engine::Ref<Engine::GameObject> changerPanel;

    static void Fields(Engine::FieldList<MainMenu> f) {
        f("mainPanel", &MainMenu::mainPanel);
        f("countdownPanel", &MainMenu::countdownPanel);
        f("TOSPanel", &MainMenu::TOSPanel);
        f("CarChangerPanel", &MainMenu::CarChangerPanel);
    }

    void handleGameMessage(const Messages::ButtonEventMessage& message);
    void handleStartMessage(const Messages::GamestartMessage& message);

    void Start() override;

private:
    void ShowMenu();
    void StartCountdown();
    void ShowTermsOrMenu();
    Engine::Transform* CanvasTransform() const;

    Engine::Ref<Engine::UI::Canvas> canvas;
    Subscription _token;
    Subscription _startToken;
};

}  // namespace Kestrane::UI

/*
 * Reacts to button messages by swapping panels on the menu canvas and setting the matching game
 * state. The usual path is the terms panel if the terms are not accepted, the main panel, the
 * countdown, and then GamestartMessage, which removes the countdown and sets Running. Open panels
 * are held in references that Panels::Close destroys and clears, so an empty reference means that
 * the panel is not open. Apart from the vehicle chooser's, the button actions do nothing without a
 * game manager.
 */
#include "ui/menus/MainMenu.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "ui/menus/Panels.h"

namespace Kestrane::UI {
namespace {

using GameStates = GameManager::GameStates;
using ButtonType = Common::ButtonType;

/// The analytics service's standard name.
constexpr std::string_view LevelStartEvent = "level_start";

}  // namespace

void MainMenu::Start() {
    canvas = Engine::Ref<Engine::UI::Canvas>(gameObject().GetComponent<Engine::UI::Canvas>());
    _token.Subscribe<Messages::ButtonEventMessage>(
        [this](const Messages::ButtonEventMessage& message) { handleGameMessage(message); });
    _startToken.Subscribe<Messages::GamestartMessage>(
        [this](const Messages::GamestartMessage& message) { handleStartMessage(message); });
}

Engine::Transform* MainMenu::CanvasTransform() const {
    // Without a Canvas on this object, the panels go under its own transform. The const_cast lets
    // this const method hand out the mutable transform that a parent has to be.
    return canvas ? &canvas->transform() : &const_cast<MainMenu*>(this)->transform();
}

void MainMenu::handleGameMessage(const Messages::ButtonEventMessage& message) {
    switch (message.Content) {
        case ButtonType::MainMenuStart:
            ShowMenu();
            break;
        case ButtonType::MainMenuClose:
            StartCountdown();
            break;
        case ButtonType::TOSPanel:
            ShowTermsOrMenu();
            break;
        case ButtonType::CarChangerStart:
            changerPanel =
                Engine::Ref<Engine::GameObject>(Panels::Show(*this, CarChangerPanel, CanvasTransform()));
            break;
        case ButtonType::CarChangerClose:
            Panels::Close(*this, changerPanel);
            break;
        default:
            break;
    }
}

void MainMenu::ShowMenu() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    manager->SetGameState(GameStates::MainMenu);
    // Coming from the terms panel, this removes it; with none open the call changes nothing.
    Panels::Close(*this, tos);
    // An open panel is kept, so a repeated MainMenuStart adds no second copy, though the event
    // below is logged each time.
    if (!panel) panel = Engine::Ref<Engine::GameObject>(Panels::Show(*this, mainPanel, CanvasTransform()));
    runtime().Platform().Analytics().LogEvent(LevelStartEvent);
}

void MainMenu::StartCountdown() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    manager->SetGameState(GameStates::StartCountdown);
    Panels::Close(*this, panel);
    countPanel = Engine::Ref<Engine::GameObject>(Panels::Show(*this, countdownPanel, CanvasTransform()));
}

void MainMenu::ShowTermsOrMenu() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    try {
        if (manager->GameSettings.TOSAccepted) {
            manager->ShowMainMenuOrTOS();
            return;
        }
        Panels::Close(*this, panel);
        // A repeated TOSPanel message leaves an open terms panel and the game state as they are.
        if (!tos) {
            manager->SetGameState(GameStates::TOS);
            tos = Engine::Ref<Engine::GameObject>(Panels::Show(*this, TOSPanel, CanvasTransform()));
        }
    } catch (const std::exception& error) {
        runtime().Platform().CrashReporter().RecordException(error, "MainMenu TOSPanel");
    }
}

void MainMenu::handleStartMessage(const Messages::GamestartMessage&) {
    // Done before the manager check, so the countdown panel goes even when there is no manager to
    // take the new state.
    Panels::Close(*this, countPanel);
    if (GameManager* manager = GameManager::Instance()) manager->SetGameState(GameStates::Running);
}

}  // namespace Kestrane::UI

/*
 * Opens, hides and closes the pause panel and the about panel in answer to button messages, and
 * keeps the game state in step. The pause panel serves both the main menu, where the state is left
 * alone, and a run, where it moves to Pause and then to Running or GameRestart. Opening the about
 * panel only hides the pause panel, so closing it can bring the same copy back.
 */
#include "ui/menus/PauseMenu.h"

#include "audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "ui/menus/Panels.h"

namespace Kestrane::UI {
namespace {

using GameStates = GameManager::GameStates;
using ButtonType = Common::ButtonType;

/// The reason a restarted run ends with, in the statistics and on the end screen.
constexpr const char* RestartReason = "restart";

}  // namespace

void PauseMenu::Start() {
    canvas = Engine::Ref<Engine::UI::Canvas>(gameObject().GetComponent<Engine::UI::Canvas>());
    _token.Subscribe<Messages::ButtonEventMessage>(
        [this](const Messages::ButtonEventMessage& message) { handleGameMessage(message); });
}

Engine::Transform* PauseMenu::CanvasTransform() {
    return canvas ? &canvas->transform() : &transform();
}

void PauseMenu::ShowPanel() {
    GameManager* manager = GameManager::Instance();
    if (manager && manager->GameState() != GameStates::MainMenu) manager->SetGameState(GameStates::Pause);
    // A panel hidden behind the about panel is still live, so it is shown again instead of a
    // second copy being made.
    if (Engine::GameObject* open = panel.Get()) {
        open->SetActive(true);
        return;
    }
    panel = Engine::Ref<Engine::GameObject>(Panels::Show(*this, pausePanel, CanvasTransform()));
}

void PauseMenu::handleGameMessage(const Messages::ButtonEventMessage& message) {
    switch (message.Content) {
        case ButtonType::Pause:
            if (AudioManager* audio = AudioManager::Instance())
                audio->PlayAudioClip(audio->RandomButtonClip());
            ShowPanel();
            break;
        case ButtonType::PauseClose:
        // Both buttons remove the panel; the value passed on decides between resuming and
        // restarting.
        case ButtonType::GameRestart:
            ClosePanel(message.Content);
            break;
        case ButtonType::PauseCloseAbout:
            ShowAbout();
            break;
        case ButtonType::AboutClose:
            Panels::Close(*this, about);
            if (Engine::GameObject* open = panel.Get()) open->SetActive(true);
            break;
        default:
            break;
    }
}

void PauseMenu::ClosePanel(ButtonType button) {
    GameManager* manager = GameManager::Instance();
    if (manager && manager->GameState() != GameStates::MainMenu) {
        // PauseClose resumes the run. GameRestart, the other button sent here, ends it with the
        // reason "restart" and publishes BodyPartMessageRemove for MESSAGE_ALL.
        if (button == ButtonType::PauseClose) {
            manager->SetGameState(GameStates::Running);
        } else {
            manager->SetGameState(GameStates::GameRestart);
            manager->SessionStats.SetReasonOnce(RestartReason);
            Publish<Messages::BodyPartMessageRemove>(std::string(Common::MESSAGE_ALL));
        }
    }
    // Outside the state check, so a close press in the main menu removes the panel too.
    Panels::Close(*this, panel);
}

void PauseMenu::ShowAbout() {
    if (Engine::GameObject* open = panel.Get()) open->SetActive(false);
    about = Engine::Ref<Engine::GameObject>(Panels::Show(*this, aboutPanel, CanvasTransform()));
}

}  // namespace Kestrane::UI

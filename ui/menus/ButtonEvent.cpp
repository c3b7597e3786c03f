/*
 * Turns button presses into messages, after checking the game's state. A typical handler asks
 * ManagerIn whether the state fits, plays the click and publishes one ButtonType; the reaction
 * lies with the subscribers. The links, the sound switch and the withdrawal of the terms do their
 * work here instead, the last two by changing the settings and saving them.
 */
#include "ui/menus/ButtonEvent.h"

#include <initializer_list>

#include "audio/AudioManager.h"
#include "engine/core/Runtime.h"
#include "game/GameHub.h"
#include "game/GameManager.h"
#include "game/Messages.h"
#include "services/LinkTargets.h"

namespace Kestrane {
namespace {

using GameStates = GameManager::GameStates;
using ButtonType = Common::ButtonType;

/// The game manager when its state is one of `states`, else null.
GameManager* ManagerIn(std::initializer_list<GameStates> states) {
    GameManager* manager = GameManager::Instance();
    // No manager counts as no fitting state, so handlers that ask here do nothing without one.
    if (!manager) return nullptr;
    for (GameStates state : states) {
        if (manager->GameState() == state) return manager;
    }
    return nullptr;
}

}  // namespace

void ButtonEvent::PlayAudioClip() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    // The clip travels in a message with this component as its sender; when there is no clip, no
    // message goes out.
    if (AudioManager::Clip clip = audio->RandomButtonClip())
        Kestrane::Publish<AudioSourceMessage>(
            *this, AudioSourceMessageBody{Common::AudioSourceMessageType::None, clip});
}

void ButtonEvent::PublishButton(ButtonType button) {
    Kestrane::Publish<Messages::ButtonEventMessage>(*this, button);
}

void ButtonEvent::TurnLeft() {
    if (ManagerIn({GameStates::Running})) PublishButton(ButtonType::Left);
}

void ButtonEvent::TurnRight() {
    if (ManagerIn({GameStates::Running})) PublishButton(ButtonType::Right);
}

// Passes the same gate as Left and Right: once the run is paused or over no None goes out, so a
// receiver must not count on one following each turn.
void ButtonEvent::TurnNone() {
    if (ManagerIn({GameStates::Running})) PublishButton(ButtonType::None);
}

void ButtonEvent::PauseButton() {
    // Tested first, as the button is a toggle. PauseClose plays the click itself, hence the return
    // before the click below.
    if (ManagerIn({GameStates::Pause})) {
        PauseClose();
        return;
    }
    if (!ManagerIn({GameStates::Running, GameStates::MainMenu})) return;
    PlayAudioClip();
    PublishButton(ButtonType::Pause);
}

void ButtonEvent::PauseClose() {
    if (!ManagerIn({GameStates::Pause, GameStates::MainMenu})) return;
    PlayAudioClip();
    PublishButton(ButtonType::PauseClose);
}

void ButtonEvent::RestartGame() {
    // In the main menu there is no run to end, so this becomes PauseClose, with its click and
    // message; GameRestart goes out only from a pause.
    if (ManagerIn({GameStates::MainMenu})) {
        PauseClose();
        return;
    }
    if (!ManagerIn({GameStates::Pause})) return;
    PlayAudioClip();
    PublishButton(ButtonType::GameRestart);
}

void ButtonEvent::AboutShow() {
    if (!ManagerIn({GameStates::Pause, GameStates::MainMenu})) return;
    PlayAudioClip();
    PublishButton(ButtonType::PauseCloseAbout);
}

void ButtonEvent::AboutClose() {
    if (!ManagerIn({GameStates::Pause, GameStates::MainMenu})) return;
    PlayAudioClip();
    PublishButton(ButtonType::AboutClose);
}

// Publishes without a click, unlike the menu's other buttons.
void ButtonEvent::StartGame() {
    if (ManagerIn({GameStates::MainMenu})) PublishButton(ButtonType::MainMenuClose);
}

void ButtonEvent::CarChangerOpen() {
    if (!ManagerIn({GameStates::MainMenu})) return;
    PlayAudioClip();
    PublishButton(ButtonType::CarChangerStart);
}

void ButtonEvent::CarChangerClose() {
    if (!ManagerIn({GameStates::MainMenu})) return;
    PlayAudioClip();
    PublishButton(ButtonType::CarChangerClose);
}

void ButtonEvent::GameEndClose() {
    if (!ManagerIn({GameStates::Dead})) return;
    PlayAudioClip();
    PublishButton(ButtonType::EndScreenClose);
}

void ButtonEvent::EarnCoinsButton() {
    if (ManagerIn({GameStates::Dead})) PlayAudioClip();
}

void ButtonEvent::AudioButton() {
    GameManager* manager = ManagerIn({GameStates::MainMenu, GameStates::Pause});
    if (!manager) return;
    PlayAudioClip();
    // The click above is requested before the switch flips, so the request goes out under the old
    // setting. Saving comes last, to store the new value.
    manager->GameSettings.AudioEnable = !manager->GameSettings.AudioEnable;
    manager->SaveGameSettings();
}

void ButtonEvent::HomepageButton() {
    if (!ManagerIn({GameStates::MainMenu})) return;
    PlayAudioClip();
    OpenLink(Common::URL_HOMEPAGE);
}

void ButtonEvent::PrivacyButton() {
    // Works in the TOS state too, so the privacy page can be read before the terms are accepted.
    if (!ManagerIn({GameStates::MainMenu, GameStates::TOS})) return;
    PlayAudioClip();
    OpenLink(Common::URL_PRIVACY);
}

void ButtonEvent::OpenMusicUrl() {
    if (!ManagerIn({GameStates::Pause, GameStates::MainMenu})) return;
    PlayAudioClip();
    OpenLink(Common::URL_MUSIC);
}

void ButtonEvent::OpenFontUrl() {
    if (!ManagerIn({GameStates::Pause, GameStates::MainMenu})) return;
    PlayAudioClip();
    OpenLink(Common::URL_FONT);
}

void ButtonEvent::WithdrawPrivacyButton() {
    GameManager* manager = ManagerIn({GameStates::MainMenu, GameStates::Pause});
    // With the acceptance already taken back there is nothing to do: no click, no save and no
    // reload.
    if (!manager || !manager->GameSettings.TOSAccepted) return;
    PlayAudioClip();
    manager->GameSettings.TOSAccepted = false;
    // Saved before either branch goes on, so that the stored settings already lack the acceptance
    // when the scene loads again.
    manager->SaveGameSettings();
    if (manager->GameState() == GameStates::MainMenu) {
        // Published directly, since PauseClose() would play a second click. The settings panel is
        // told to close before the manager chooses between menu and terms.
        PublishButton(ButtonType::PauseClose);
        runtime().Platform().Analytics().LogEvent(Common::Analytics::ConsentWithdraw);
        manager->ShowMainMenuOrTOS();
        return;
    }
    // A paused run gets here; the scale goes back to 1 before the load so that the new scene
    // starts at normal speed.
    runtime().Time().SetTimeScale(1);
    runtime().LoadScene("GameScene");
}

// Has no state check and no click: the message goes out whatever the game is doing.
void ButtonEvent::BoostSliderFinished() {
    PublishButton(ButtonType::BoostFinished);
}

void ButtonEvent::OpenLink(std::string_view name) {
    LinkTargets::Open(runtime().Platform(), name);
}

}  // namespace Kestrane

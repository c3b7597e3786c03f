#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "game/Common.h"

namespace Kestrane {

/// The handlers that the canvas buttons call (by name, through their click calls): each acts only
/// in the game states it is meant for and does nothing at all, not even the click sound, in any
/// other. Most publish a ButtonEventMessage that the screens and the game manager react to.
class ButtonEvent : public Engine::Component {
public:
    void TurnLeft();
    void TurnRight();
    void TurnNone();
    /// Pauses a run or opens the main menu's settings; pressed again while paused, it resumes.
    void PauseButton();
    void PauseClose();
    /// Ends a paused run; in the main menu's settings it only closes the panel.
    void RestartGame();
    void AboutShow();
    void AboutClose();
    void StartGame();
    void CarChangerOpen();
    void CarChangerClose();
    void GameEndClose();
    void EarnCoinsButton();
    /// Turns the sound off or on and saves the setting.
    void AudioButton();
    void HomepageButton();
    void PrivacyButton();
    void OpenMusicUrl();
    void OpenFontUrl();
    /// Takes back the acceptance of the terms: in the main menu the terms panel replaces the menu,
    /// in a paused run the scene loads again and starts with the terms panel.
    void WithdrawPrivacyButton();
    void BoostSliderFinished();

    /// The click: one of the audio manager's button clips, when it has one.
    void PlayAudioClip();

private:
    void PublishButton(Common::ButtonType button);
    /// Opens the named link of the game's link table (Common::URL_PRIVACY, ...).
    void OpenLink(std::string_view name);
};

}  // namespace Kestrane

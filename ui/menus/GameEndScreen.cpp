#include "ui/menus/GameEndScreen.h"

#include "audio/AudioManager.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"

namespace Kestrane::UI {

void GameEndScreen::Start() {
    _token.Subscribe<Messages::ButtonEventMessage>(
        [this](const Messages::ButtonEventMessage& message) { handleGameMessage(message); });
    runtime().Platform().Analytics().LogEvent(Common::Analytics::GameOver);
}

void GameEndScreen::handleGameMessage(const Messages::ButtonEventMessage& message) {
    if (!_enableInteraction || message.Content != Common::ButtonType::EndScreenClose) return;
    _enableInteraction = false;
    Close();
}

void GameEndScreen::Close() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    ::GameSettings& settings = manager->GameSettings;
    settings.RunCount += 1;
    manager->SaveGameSettings();
    if (runtime().Platform().Identity().IsMobile() && settings.RunCount >= Common::RunCountAdsThreshold &&
        settings.TOSAccepted) {
        settings.RunCount = 0;
        manager->SaveGameSettings();
        RegisterAdmobCallbacks();
        if (ShowInterstitial()) {
            _interstitialShown = true;
            return;  // the closed or failed handler loads the next run
        }
        UnRegisterAdmobCallbacks();
    }
    ReloadGame();
}

bool GameEndScreen::ShowInterstitial() {
    // The ad manager's interstitial is shown here once it lands; until then none is ever ready.
    return false;
}

void GameEndScreen::RegisterAdmobCallbacks() {
    // The five handlers join the ad manager's events here once it lands.
}

void GameEndScreen::UnRegisterAdmobCallbacks() {
    // ... and leave them here.
}

void GameEndScreen::PlayAudio() {
    AudioManager* audio = AudioManager::Instance();
    if (audio && audio->TextHighlight) audio->PlayAudioClip(audio->TextHighlight);
}

void GameEndScreen::HandleInterstitialLoaded() {
    runtime().Platform().Analytics().LogEvent(Common::Analytics::HandleInterstitialLoaded);
}

void GameEndScreen::HandleInterstitialOpened() {
    runtime().Platform().Analytics().LogEvent(Common::Analytics::HandleInterstitialOpened);
}

void GameEndScreen::HandleInterstitialFailedToLoad() {
    runtime().Platform().Analytics().LogEvent(Common::Analytics::HandleInterstitialFailedToLoad);
    UnRegisterAdmobCallbacks();
    ReloadGame();
}

void GameEndScreen::HandleInterstitialClosed() {
    runtime().Platform().Analytics().LogEvent(Common::Analytics::HandleInterstitialClosed);
    UnRegisterAdmobCallbacks();
    ReloadGame();
}

void GameEndScreen::HandleInterstitialLeftApplication() {}

void GameEndScreen::ReloadGame() {
    runtime().LoadScene("GameScene");
}

}  // namespace Kestrane::UI

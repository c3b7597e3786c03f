/*
 * Handles the close press of the end screen: the run is counted and saved, then either an
 * interstitial is shown or the game scene is loaded straight away. While an advertisement is
 * awaited, the screen holds five listeners on the ad manager, and the closed or failed event
 * removes them and loads the scene. OnDestroy removes them if they are still there, because the
 * callbacks capture this screen.
 */
#include "ui/menus/GameEndScreen.h"

#include "audio/AudioManager.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "services/AdManager.h"

namespace Kestrane::UI {

void GameEndScreen::Start() {
    _token.Subscribe<Messages::ButtonEventMessage>(
        [this](const Messages::ButtonEventMessage& message) { handleGameMessage(message); });
    runtime().Platform().Analytics().LogEvent(Common::Analytics::GameOver);
}

void GameEndScreen::handleGameMessage(const Messages::ButtonEventMessage& message) {
    if (!_enableInteraction || message.Content != Common::ButtonType::EndScreenClose) return;
    // Cleared before Close runs, so a second press cannot count the run again while an
    // advertisement or the scene load is under way.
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
        // The count restarts before the outcome is known: an attempt that shows nothing also uses
        // up the turn, and the next one needs at least RunCountAdsThreshold further closes.
        settings.RunCount = 0;
        manager->SaveGameSettings();
        // Registered before the show call, so that an event raised during it is not missed.
        RegisterAdmobCallbacks();
        if (ShowInterstitial()) {
            _interstitialShown = true;
            return;  // the closed or failed handler loads the next run
        }
        // With nothing shown there is no closed event to wait for, so the listeners go and the
        // scene is loaded from here.
        UnRegisterAdmobCallbacks();
    }
    ReloadGame();
}

bool GameEndScreen::ShowInterstitial() {
    AdManager* ads = AdManager::Instance();
    return ads && ads->ShowAdmobInterstitial();
}

void GameEndScreen::RegisterAdmobCallbacks() {
    AdManager* ads = AdManager::Instance();
    // A second registration would overwrite the stored ids and leave the first five listeners
    // impossible to remove.
    if (!ads || _adListeners) return;
    using Args = const AdManager::AdEventArgs*;
    // The ids fill AdListeners by position, so this order must match its fields: loaded, closed,
    // failedToLoad, opening, leavingApplication. All are uint64_t, so the compiler would not
    // notice a swap.
    _adListeners = AdListeners{
        ads->OnAdLoadedEvent.AddListener([this](const void*, Args) { HandleInterstitialLoaded(); }),
        ads->OnAdClosedEvent.AddListener([this](const void*, Args) { HandleInterstitialClosed(); }),
        ads->OnAdFailedToLoadEvent.AddListener(
            [this](const void*, const AdManager::AdFailedToLoadEventArgs*) {
                HandleInterstitialFailedToLoad();
            }),
        ads->OnAdOpeningEvent.AddListener([this](const void*, Args) { HandleInterstitialOpened(); }),
        ads->OnAdLeavingApplicationEvent.AddListener(
            [this](const void*, Args) { HandleInterstitialLeftApplication(); }),
    };
}

void GameEndScreen::UnRegisterAdmobCallbacks() {
    if (!_adListeners) return;
    // The ad manager outlives the scene; it is only gone when the process is ending.
    if (AdManager* ads = AdManager::Instance()) {
        ads->OnAdLoadedEvent.RemoveListener(_adListeners->loaded);
        ads->OnAdClosedEvent.RemoveListener(_adListeners->closed);
        ads->OnAdFailedToLoadEvent.RemoveListener(_adListeners->failedToLoad);
        ads->OnAdOpeningEvent.RemoveListener(_adListeners->opening);
        ads->OnAdLeavingApplicationEvent.RemoveListener(_adListeners->leavingApplication);
    }
    _adListeners.reset();
}

void GameEndScreen::OnDestroy() {
    // The listeners call into this screen, which goes with the scene; the ad manager stays.
    UnRegisterAdmobCallbacks();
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
    // Removed before the load, so a later closed event cannot load the scene a second time.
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

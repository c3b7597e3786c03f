#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "game/Messages.h"
#include "game/Subscription.h"

namespace Kestrane::UI {

/// The end screen's logic: its close button counts the finished run, brings an interstitial
/// advertisement every third run on a phone (when the terms are accepted) and loads the scene
/// again for the next run. Only the first close counts.
class GameEndScreen : public Engine::Component {
public:
    void handleGameMessage(const Messages::ButtonEventMessage& message);
    /// The highlight sound; the end screen's clips call it.
    void PlayAudio();

    // The advertisement's events, while one is being shown.
    void HandleInterstitialLoaded();
    void HandleInterstitialOpened();
    void HandleInterstitialFailedToLoad();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void RegisterAdmobCallbacks();
    void UnRegisterAdmobCallbacks();

    /// An interstitial was shown on this close (the next scene waits for it).
    bool InterstitialShown() const { return _interstitialShown; }

    void Start() override;
    void OnDestroy() override;

private:
    void Close();
    /// Asks the ad manager to show its loaded interstitial; true when one is being shown.
    bool ShowInterstitial();
    void ReloadGame();

    /// The ids of the five handlers on the ad manager's events, while they are registered.
    struct AdListeners {
        uint64_t loaded, closed, failedToLoad, opening, leavingApplication;
    };

    Subscription _token;
    std::optional<AdListeners> _adListeners;
    bool _enableInteraction = true;
    bool _interstitialShown = false;
};

}  // namespace Kestrane::UI

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/ListenerList.h"
#include "engine/platform/IAdsSdk.h"
#include "game/SceneSingleton.h"

/// The one component that talks to the advertising SDK, on android and ios only (elsewhere it does
/// nothing but exist): it initialises the SDK when the game starts, loads an interstitial at the
/// start of every run, shows it when the end screen asks, and turns the SDK's callbacks into seven
/// events. The first manager lives for the whole process; the copy each reloaded scene brings
/// removes itself.
///
/// The SDK may answer on any thread. Every answer is handed to the main thread (the SDK's
/// main-thread executor) before it touches the manager, so the events are always raised on the
/// main thread, during a frame, and their listeners may change the scene.
class AdManager : public Engine::Component, public Kestrane::SceneSingleton<AdManager> {
public:
    /// Plain event arguments; the manager raises every event with a null sender and null arguments.
    struct AdEventArgs {};
    /// What a failed load would carry.
    struct AdFailedToLoadEventArgs {
        std::string Message;
    };
    using OnAdLoadedEventType = Engine::ListenerList<const void*, const AdEventArgs*>;
    using OnAdFailedToLoadEventType = Engine::ListenerList<const void*, const AdFailedToLoadEventArgs*>;
    using OnAdOpeningEventType = Engine::ListenerList<const void*, const AdEventArgs*>;
    using OnAdFailedToShowEventType = Engine::ListenerList<const void*, const AdEventArgs*>;
    using OnUserEarnedRewardEventType = Engine::ListenerList<const void*, const AdEventArgs*>;
    using OnAdClosedEventType = Engine::ListenerList<const void*, const AdEventArgs*>;
    using OnAdLeavingApplicationEventType = Engine::ListenerList<const void*, const AdEventArgs*>;

    /// The publisher's ad units (the ad network's unit identifiers) and, for debug builds, the one
    /// test device; set in the scene.
    std::string AndroidAdUnitId;
    std::string IOSAdUnitId;
    std::string TestDeviceId;

    static void Fields(Engine::FieldList<AdManager> f) {
        f("AndroidAdUnitId", &AdManager::AndroidAdUnitId);
        f("IOSAdUnitId", &AdManager::IOSAdUnitId);
        f("TestDeviceId", &AdManager::TestDeviceId);
    }

    /// The interstitial now loaded (or being shown), or null.
    std::shared_ptr<Engine::IInterstitialAd> interstitialAdmob;

    OnAdLoadedEventType OnAdLoadedEvent;
    /// Raised when loading fails, and also when showing fails.
    OnAdFailedToLoadEventType OnAdFailedToLoadEvent;
    OnAdOpeningEventType OnAdOpeningEvent;
    OnAdFailedToShowEventType OnAdFailedToShowEvent;      // never raised
    OnUserEarnedRewardEventType OnUserEarnedRewardEvent;  // never raised
    OnAdClosedEventType OnAdClosedEvent;
    OnAdLeavingApplicationEventType OnAdLeavingApplicationEvent;  // never raised

    using Kestrane::SceneSingleton<AdManager>::Instance;  // the live manager, or null

    /// Set to false when an old interstitial is thrown away; nothing sets it true.
    bool IsAdsReady() const { return _isAdsReady; }
    void SetIsAdsReady(bool ready) { _isAdsReady = ready; }
    /// The android unit on android, the ios unit on ios; none elsewhere (or when not set).
    std::optional<std::string> AdUnitId() const;
    bool HasAdUnit() const { return AdUnitId().has_value(); }
    /// The test devices ads are requested for: the one test device in a debug build, none otherwise.
    std::vector<std::string> TestDeviceIds(bool debugBuild) const;

    /// The game manager calls it once per run, when the vehicle has been placed.
    void LoadAdIfNeeded();
    /// Throws away the loaded interstitial (shown or not) and asks for a new one.
    void RequestAdmob();
    Engine::AdRequest CreateAdRequest() const { return {}; }
    /// The load's outcome, on the main thread.
    void InterstitialCallback(std::shared_ptr<Engine::IInterstitialAd> ad,
                              std::optional<Engine::AdError> loadAdError);
    /// True when a loaded interstitial is being shown (its outcome follows through the events);
    /// false when none is loaded or it cannot be shown.
    bool ShowAdmobInterstitial();
    void InterstitialAdmob_OnAdFullScreenContentOpened();
    void InterstitialAdmob_OnAdFullScreenContentFailed(const Engine::AdError& error);
    void InterstitialAdmob_OnAdFullScreenContentClosed();
    /// Detaches the full-screen handlers from the loaded interstitial.
    void RemoveActionListeners();
    void HandleInitCompleteAction(const Engine::AdInitStatus& initstatus);

    /// Interstitials this process has started to show (ShowAdmobInterstitial returned true).
    int InterstitialsShown() const { return _shown; }

    void Awake() override;
    void OnDestroy() override;

private:
    bool OnMobile() const;
    Engine::IAdsSdk& Sdk() const;
    /// Throws the loaded interstitial away through the SDK.
    void DestroyInterstitial();
    void Report(const std::exception& error, std::string_view where) const;

    bool _isAdsReady = false;
    int _requestSerial = 0;  // the latest load request; older answers are thrown away
    int _shown = 0;
};

/*
 * Takes an interstitial from load to show and raises events for its stages. RequestAdmob starts a
 * load, once the SDK has initialised and again through LoadAdIfNeeded; InterstitialCallback keeps
 * the ad and attaches its full-screen handlers, and ShowAdmobInterstitial shows it. Closing does
 * not release the ad: it stays until the next request or OnDestroy. The SDK callbacks hold the
 * manager by a Ref, tested on the main thread because the manager may be gone by then, and the SDK
 * by reference, so the SDK must outlive them.
 */
#include "services/AdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "game/Common.h"

namespace {

constexpr std::string_view ShowInterstitialEvent = "ShowAdmobInterstitial";

#if defined(NDEBUG)
constexpr bool DebugBuild = false;
#else
constexpr bool DebugBuild = true;
#endif

}  // namespace

bool AdManager::OnMobile() const {
    return runtime().Platform().Identity().IsMobile();
}

Engine::IAdsSdk& AdManager::Sdk() const {
    return runtime().Platform().Ads();
}

std::optional<std::string> AdManager::AdUnitId() const {
    const Engine::PlatformIdentity& identity = runtime().Platform().Identity();
    const std::string* unit = identity.IsAndroid() ? &AndroidAdUnitId
                              : identity.IsIOS()   ? &IOSAdUnitId
                                                   : nullptr;
    // An empty identifier counts as none, so HasAdUnit is false and RequestAdmob loads nothing.
    if (!unit || unit->empty()) return std::nullopt;
    return *unit;
}

std::vector<std::string> AdManager::TestDeviceIds(bool debugBuild) const {
    if (!debugBuild || TestDeviceId.empty()) return {};
    return {TestDeviceId};
}

void AdManager::Awake() {
    // A copy that is refused leaves here, before it touches the SDK or is kept across scenes.
    if (!ClaimInstance()) return;
    if (OnMobile()) {
        try {
            Engine::IAdsSdk& sdk = Sdk();
            sdk.SetRequestConfiguration({true, TestDeviceIds(DebugBuild)});
            sdk.SetiOSAppPauseOnBackground(true);
            Engine::Ref<AdManager> self(this);
            // The inner lambda copies status, because the reference need not be valid any more
            // when the main thread runs it.
            sdk.Initialize([self, &sdk](const Engine::AdInitStatus& status) {
                sdk.ExecuteOnMainThread([self, status] {
                    if (AdManager* manager = self.Get()) manager->HandleInitCompleteAction(status);
                });
            });
        } catch (const std::exception& error) {
            Report(error, "AdManager initialisation");
        }
    }
    // Outside the mobile branch: the manager is kept on every platform, and also after an
    // initialisation that threw.
    runtime().DontDestroyOnLoad(&gameObject());
}

void AdManager::HandleInitCompleteAction(const Engine::AdInitStatus& initstatus) {
    if (!OnMobile()) return;
    Kestrane::Common::DEBUG_LOG("ads initialised: " + initstatus.description);
    RequestAdmob();
}

void AdManager::LoadAdIfNeeded() {
    if (HasAdUnit() && OnMobile()) RequestAdmob();
}

void AdManager::RequestAdmob() {
    // The old ad goes first, so without a unit identifier or after a failed load there is nothing
    // left to show.
    if (interstitialAdmob) {
        DestroyInterstitial();
        SetIsAdsReady(false);
    }
    std::optional<std::string> unit = AdUnitId();
    if (!unit) return;
    // Makes earlier requests stale: with requests 1 and 2 both out, the answer to 1 finds 2 here
    // and its ad is destroyed.
    const int serial = ++_requestSerial;
    try {
        Engine::IAdsSdk& sdk = Sdk();
        Engine::Ref<AdManager> self(this);
        sdk.LoadInterstitial(*unit, CreateAdRequest(),
                             [self, serial, &sdk](std::shared_ptr<Engine::IInterstitialAd> ad,
                                                  std::optional<Engine::AdError> error) {
                                 sdk.ExecuteOnMainThread([self, serial, ad, error] {
                                     AdManager* manager = self.Get();
                                     // An answer to an older request (or for a manager that has
                                     // gone) is not the run's interstitial: it is thrown away.
                                     if (!manager || serial != manager->_requestSerial) {
                                         if (ad) ad->Destroy();
                                         return;
                                     }
                                     manager->InterstitialCallback(ad, error);
                                 });
                             });
    } catch (const std::exception& error) {
        Report(error, "RequestAdmob");
    }
}

void AdManager::InterstitialCallback(std::shared_ptr<Engine::IInterstitialAd> ad,
                                     std::optional<Engine::AdError> loadAdError) {
    // An answer without an ad counts as a failure even when it brings no error.
    if (loadAdError || !ad) {
        Kestrane::Common::DEBUG_LOG("interstitial failed to load: " +
                                    (loadAdError ? loadAdError->message : ""));
        OnAdFailedToLoadEvent.Invoke(nullptr, nullptr);
        return;
    }
    interstitialAdmob = std::move(ad);
    OnAdLoadedEvent.Invoke(nullptr, nullptr);
    // The loaded listeners may have asked for another interstitial already.
    if (!interstitialAdmob) return;
    Engine::IAdsSdk& sdk = Sdk();
    Engine::Ref<AdManager> self(this);
    // Wraps a handler twice: the outer lambda is what the SDK calls, the inner one what the main
    // thread runs. The failed callback is written out below because it must also carry a copy of
    // its error.
    auto onMain = [self, &sdk](auto call) {
        return [self, &sdk, call] {
            sdk.ExecuteOnMainThread([self, call] {
                if (AdManager* manager = self.Get()) call(*manager);
            });
        };
    };
    Engine::IInterstitialAd::FullScreenCallbacks callbacks;
    callbacks.closed =
        onMain([](AdManager& manager) { manager.InterstitialAdmob_OnAdFullScreenContentClosed(); });
    callbacks.opened =
        onMain([](AdManager& manager) { manager.InterstitialAdmob_OnAdFullScreenContentOpened(); });
    callbacks.failed = [self, &sdk](const Engine::AdError& error) {
        sdk.ExecuteOnMainThread([self, error] {
            if (AdManager* manager = self.Get())
                manager->InterstitialAdmob_OnAdFullScreenContentFailed(error);
        });
    };
    interstitialAdmob->SetFullScreenCallbacks(std::move(callbacks));
}

bool AdManager::ShowAdmobInterstitial() {
    try {
        if (!interstitialAdmob || !interstitialAdmob->CanShowAd()) return false;
        runtime().Platform().Analytics().LogEvent(ShowInterstitialEvent);
        // If this throws, the analytics event has been logged already, but the ad is not counted
        // and the result is false.
        interstitialAdmob->Show();
        ++_shown;
        return true;
    } catch (const std::exception& error) {
        Report(error, "ShowAdmobInterstitial");
        return false;
    }
}

void AdManager::InterstitialAdmob_OnAdFullScreenContentOpened() {
    OnAdOpeningEvent.Invoke(nullptr, nullptr);
}

void AdManager::InterstitialAdmob_OnAdFullScreenContentFailed(const Engine::AdError& error) {
    Kestrane::Common::DEBUG_LOG("interstitial failed to show: " + error.message);
    // The same event as for a failed load, again with null arguments, so a listener cannot tell
    // the two apart; the reason goes to the debug log.
    OnAdFailedToLoadEvent.Invoke(nullptr, nullptr);
}

void AdManager::InterstitialAdmob_OnAdFullScreenContentClosed() {
    OnAdClosedEvent.Invoke(nullptr, nullptr);
}

void AdManager::RemoveActionListeners() {
    if (interstitialAdmob) interstitialAdmob->SetFullScreenCallbacks({});
}

// Needs a loaded interstitial, which both callers check first: Destroy is called through the
// pointer without a test.
void AdManager::DestroyInterstitial() {
    RemoveActionListeners();
    try {
        interstitialAdmob->Destroy();
    } catch (const std::exception& error) {
        Report(error, "destroying the interstitial");
    }
    // Comes after the catch, so the pointer is dropped even when Destroy throws.
    interstitialAdmob.reset();
}

void AdManager::OnDestroy() {
    if (interstitialAdmob) DestroyInterstitial();
}

// Does not rethrow, so the callers carry on after a failed SDK call.
void AdManager::Report(const std::exception& error, std::string_view where) const {
    runtime().Platform().CrashReporter().RecordException(error, where);
}

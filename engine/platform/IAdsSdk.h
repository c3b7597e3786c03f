#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// Options every ad request of the process carries.
struct AdRequestConfiguration {
    bool tagForChildDirectedTreatment = false;
    std::vector<std::string> testDeviceIds;  // devices that get test ads only
};

/// The outcome of the SDK's initialisation.
struct AdInitStatus {
    bool ready = false;
    std::string description;
};

/// Why a load or a show failed.
struct AdError {
    int code = 0;
    std::string message;
};

/// One ad request; the game sends it without options.
struct AdRequest {};

/// A loaded full-screen interstitial. Main thread only, once the load has handed it over.
class IInterstitialAd {
public:
    /// What the ad reports while and after it is shown; an empty member reports nothing.
    struct FullScreenCallbacks {
        std::function<void()> opened;
        std::function<void()> closed;
        std::function<void(const AdError&)> failed;
    };

    virtual ~IInterstitialAd() = default;
    /// False once shown, destroyed or expired.
    virtual bool CanShowAd() const = 0;
    /// Shows it over the game; the outcome arrives through the full-screen callbacks.
    virtual void Show() = 0;
    /// Attaches the callbacks (replacing any); FullScreenCallbacks{} detaches them.
    virtual void SetFullScreenCallbacks(FullScreenCallbacks callbacks) = 0;
    /// Releases it; it is never shown after this.
    virtual void Destroy() = 0;
};

/// The advertising SDK as the game uses it: interstitials only. A real SDK can implement it.
/// Initialisation and load callbacks may arrive on any thread, as they do from real SDKs: hand
/// them to ExecuteOnMainThread before touching the game.
class IAdsSdk {
public:
    using InitCallback = std::function<void(const AdInitStatus&)>;
    /// Exactly one of ad and error is set.
    using LoadCallback =
        std::function<void(std::shared_ptr<IInterstitialAd> ad, std::optional<AdError> error)>;

    virtual ~IAdsSdk() = default;
    virtual void SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
    /// iOS: pause the app while an ad sends it to the background.
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual void Initialize(InitCallback completion) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  LoadCallback completion) = 0;
    /// Any thread: runs `action` on the main thread during the next frame.
    virtual void ExecuteOnMainThread(std::function<void()> action) = 0;
    /// Main thread, once a frame (the platform calls it): the SDK's main-thread work. A real SDK that
    /// runs its executor by itself leaves it empty.
    virtual void RunMainThreadWork() {}
};

}  // namespace Engine

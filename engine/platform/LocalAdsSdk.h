#pragma once

#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/IAdsSdk.h"
#include "engine/platform/IFullScreenAdPresenter.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/PlatformIdentity.h"

namespace Engine {

/// How the stand-in ad network behaves, from "houseads.json" in the read-only folder:
///   {"FailLoads": false, "FailShows": false}
/// A missing file means both false; a broken one is logged and means both false.
struct HouseAdsSettings {
    bool FailLoads = false;  // every load reports an error
    bool FailShows = false;  // every show reports an error instead of opening

    static HouseAdsSettings Read(const std::filesystem::path& file);
};

/// The ads SDK stand-in: behaves as the phone SDKs do, and serves the game's own advertisement.
/// Initialisation and every load complete on a worker thread and call their callback there;
/// actions handed to ExecuteOnMainThread run in RunMainThreadWork, which first waits for work still
/// going, so a load requested in one frame completes at the start of the next and runs repeat.
/// Shows go to the registered presenter (the house ad panel of the scene) and report opened, then
/// closed when the player closes it; with no presenter, or with FailShows, they report failed. Only
/// on android and ios: elsewhere initialisation reports not ready and loads fail.
class LocalAdsSdk : public IAdsSdk {
public:
    LocalAdsSdk(PlatformIdentity identity, HouseAdsSettings settings);
    LocalAdsSdk(const LocalAdsSdk&) = delete;
    LocalAdsSdk& operator=(const LocalAdsSdk&) = delete;
    /// Waits for work still going; completions not yet run are dropped.
    ~LocalAdsSdk() override;

    void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
    void SetiOSAppPauseOnBackground(bool pause) override;
    void Initialize(InitCallback completion) override;
    void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          LoadCallback completion) override;
    void ExecuteOnMainThread(std::function<void()> action) override;
    void RunMainThreadWork() override;

    /// Main thread. The presenter shows interstitials until it is replaced or cleared (null).
    void SetPresenter(IFullScreenAdPresenter* presenter) { _presenter = presenter; }
    IFullScreenAdPresenter* Presenter() const { return _presenter; }
    HouseAdsSettings& Settings() { return _settings; }
    const AdRequestConfiguration& RequestConfiguration() const { return _configuration; }
    bool PausesOnBackground() const { return _pauseOnBackground; }
    int LoadsRequested() const { return _loadsRequested; }

private:
    void RunOnWorker(std::function<void()> work);
    void WaitForWorkers();

    PlatformIdentity _identity;
    HouseAdsSettings _settings;
    AdRequestConfiguration _configuration;
    bool _pauseOnBackground = false;
    int _loadsRequested = 0;
    IFullScreenAdPresenter* _presenter = nullptr;
    MainThreadQueue _mainThread;
    std::vector<std::future<void>> _workers;
};

}  // namespace Engine

/*
 * Imitates an ad network on top of std::async. Initialize and LoadInterstitial settle their
 * outcome on the calling thread and leave only the callback to a worker, whose future is kept in
 * _workers. RunMainThreadWork waits for these futures and then runs what was posted to
 * _mainThread, so it has to be called regularly for posted actions to happen.
 */
#include "engine/platform/LocalAdsSdk.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/BackgroundWork.h"
#include "engine/platform/HouseInterstitial.h"
#include "engine/platform/Log.h"

namespace Engine {

HouseAdsSettings HouseAdsSettings::Read(const std::filesystem::path& file) {
    HouseAdsSettings settings;
    std::ifstream in(file);
    if (!in) return settings;
    try {
        nlohmann::json data = nlohmann::json::parse(in);
        settings.FailLoads = data.value("FailLoads", false);
        settings.FailShows = data.value("FailShows", false);
    } catch (const std::exception& error) {
        Log::Warning(file.string() + ": " + error.what() + "; house ads load and show normally");
        // Drops what was read before the failure: with {"FailLoads": true, "FailShows": 3} the
        // second value throws after FailLoads has been set.
        settings = {};
    }
    return settings;
}

LocalAdsSdk::LocalAdsSdk(PlatformIdentity identity, HouseAdsSettings settings)
    : _identity(identity), _settings(settings) {}

LocalAdsSdk::~LocalAdsSdk() {
    WaitForWorkers();
}

void LocalAdsSdk::SetRequestConfiguration(const AdRequestConfiguration& configuration) {
    _configuration = configuration;
}

void LocalAdsSdk::SetiOSAppPauseOnBackground(bool pause) {
    _pauseOnBackground = pause;
}

void LocalAdsSdk::Initialize(InitCallback completion) {
    // Copied into the lambda, so the worker reads no member of this object.
    const bool ready = _identity.IsMobile();
    RunOnWorker([completion = std::move(completion), ready] {
        AdInitStatus status{ready, ready ? "house ads ready" : "ads run only on android and ios"};
        if (completion) completion(status);
    });
}

void LocalAdsSdk::LoadInterstitial(const std::string& adUnitId, const AdRequest&, LoadCallback completion) {
    // Counted before the checks, so refused loads are included.
    ++_loadsRequested;
    std::optional<AdError> error;
    // The first matching reason wins: the platform, then the unit id, then the FailLoads setting.
    if (!_identity.IsMobile()) {
        error = AdError{1, "ads run only on android and ios"};
    } else if (adUnitId.empty()) {
        error = AdError{1, "no ad unit id"};
    } else if (_settings.FailLoads) {
        error = AdError{3, "no fill (FailLoads in houseads.json)"};
    }
    // Made here, handed over there: the worker only passes it on, as a network reply would arrive.
    std::shared_ptr<IInterstitialAd> ad = error ? nullptr : std::make_shared<HouseInterstitial>(*this);
    RunOnWorker([completion = std::move(completion), ad = std::move(ad), error] {
        if (completion) completion(ad, error);
    });
}

void LocalAdsSdk::ExecuteOnMainThread(std::function<void()> action) {
    _mainThread.Post(std::move(action));
}

void LocalAdsSdk::RunMainThreadWork() {
    // Must come before RunPending, so that actions the callbacks post while being waited for run
    // in this same call.
    WaitForWorkers();
    _mainThread.RunPending();
}

void LocalAdsSdk::RunOnWorker(std::function<void()> work) {
    // A worker thread where the build has threads; the browser build runs it when it is waited for.
    _workers.push_back(std::async(BackgroundLaunch(), std::move(work)));
}

void LocalAdsSdk::WaitForWorkers() {
    // For deferred work, wait() runs it here, on the waiting thread.
    for (auto& worker : _workers) worker.wait();
    _workers.clear();
}

}  // namespace Engine

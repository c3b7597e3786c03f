#pragma once

#include <memory>

#include "engine/platform/LocalAdsSdk.h"
#include "engine/platform/LocalStoreReview.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/HouseAdPresenter.h"
#include "services/AdManager.h"
#include "services/GameReviewManager.h"
#include "support/GameFixture.h"

namespace Kestrane::Testing {

/// The game fixture with the scene's platform service objects (the ad and review managers and the
/// house ad canvas with the game's real panel template), a canvas system for keys and clicks, and
/// the platform it is told to behave as.
class PlatformServicesFixture : public GameFixture {
protected:
    PlatformServicesFixture();

    /// Replaces the platform (before the scene loads): recording services, or with `localAnalytics`
    /// the real analytics log in the data folder.
    void UsePlatform(Engine::PlatformKind kind, bool localAnalytics = false);
    /// Loads the scene with a world, the manager and the service objects.
    void LoadServicesScene();
    /// Loads "GameScene" again, as closing the end screen does, with a new sender for Press.
    void ReloadScene();
    /// Frames until `seconds` of real time have passed.
    void RealSeconds(double seconds);
    /// Presses and releases a key within one frame.
    void Tap(Engine::Key key);

    AdManager& Ads() { return *AdManager::Instance(); }
    Engine::LocalAdsSdk& StandIn() { return dynamic_cast<Engine::LocalAdsSdk&>(platform->Ads()); }
    Engine::LocalStoreReview& Store() {
        return dynamic_cast<Engine::LocalStoreReview&>(platform->StoreReview());
    }
    Engine::UI::HouseAdPresenter* Presenter() const {
        return runtime.FindObjectOfType<Engine::UI::HouseAdPresenter>();
    }

    Engine::UI::CanvasSystem canvases{runtime};
    Engine::GameObject* adManagerObject = nullptr;
    Engine::GameObject* houseAdsObject = nullptr;
};

/// Counts the ad manager's events as they are raised.
struct AdEventLog {
    int loaded = 0, failed = 0, opening = 0, closed = 0;
    explicit AdEventLog(AdManager& ads) {
        ads.OnAdLoadedEvent.AddListener([this](const void*, const AdManager::AdEventArgs*) { ++loaded; });
        ads.OnAdFailedToLoadEvent.AddListener(
            [this](const void*, const AdManager::AdFailedToLoadEventArgs*) { ++failed; });
        ads.OnAdOpeningEvent.AddListener([this](const void*, const AdManager::AdEventArgs*) { ++opening; });
        ads.OnAdClosedEvent.AddListener([this](const void*, const AdManager::AdEventArgs*) { ++closed; });
    }
};

}  // namespace Kestrane::Testing

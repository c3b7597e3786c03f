#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/platform/IStoreReview.h"
#include "game/SceneSingleton.h"

/// Asks the app store for an in-app review, on android only: it prepares a review flow when the
/// process starts and launches it when the game manager asks (at growing intervals of runs).
/// Preparation runs only for the first manager, which lives for the whole process, and a launch
/// uses the prepared flow up, so the flow is launched at most once per process.
class GameReviewManager : public Engine::Component, public Kestrane::SceneSingleton<GameReviewManager> {
public:
    using Kestrane::SceneSingleton<GameReviewManager>::Instance;  // the live manager, or null

    /// The review service, on android; null elsewhere.
    Engine::IStoreReview* reviewManager = nullptr;
    /// The prepared review flow, until it has been launched; null when preparing failed.
    std::shared_ptr<Engine::ReviewInfo> playReviewInfo;

    /// Prepares a review flow and waits until the service is done; keeps it unless that failed.
    Engine::Routine CreateRequest();
    /// Launches the prepared flow, on android and when one is prepared; otherwise nothing.
    void LaunchReview();
    /// Logs "GameReview", launches the flow and waits until the service is done; the flow is used
    /// up whatever the outcome.
    Engine::Routine DoLaunchReview();

    /// Times the game asked for a review (LaunchReview) in this process, and times a flow was launched.
    int ReviewsRequested() const { return _requested; }
    int ReviewsLaunched() const { return _launched; }

    void Awake() override;

private:
    bool OnAndroid() const;

    int _requested = 0;
    int _launched = 0;
};

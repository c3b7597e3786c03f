#include "services/GameReviewManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/Common.h"

bool GameReviewManager::OnAndroid() const {
    return runtime().Platform().Identity().IsAndroid();
}

void GameReviewManager::Awake() {
    if (!ClaimInstance()) return;
    if (OnAndroid()) {
        reviewManager = &runtime().Platform().StoreReview();
        StartCoroutine(CreateRequest());
    }
    runtime().DontDestroyOnLoad(&gameObject());
}

Engine::Routine GameReviewManager::CreateRequest() {
    std::shared_ptr<const Engine::ReviewOperation> request;
    try {
        request = reviewManager->RequestReviewFlow();
    } catch (const std::exception& error) {
        runtime().Platform().CrashReporter().RecordException(error, "preparing the review");
        co_return;
    }
    // By reference: the routine's frame keeps the request while it waits. (A copy of the handle in
    // the wait's temporary was released twice under g++ 12 and crashed.)
    co_await Engine::WaitUntil{[&request] { return request->IsDone(); }};
    if (request->Error().empty()) {
        playReviewInfo = request->Result();
    } else {
        Kestrane::Common::DEBUG_LOG("no review flow: " + request->Error());
    }
}

void GameReviewManager::LaunchReview() {
    ++_requested;
    if (OnAndroid() && reviewManager && playReviewInfo) StartCoroutine(DoLaunchReview());
}

Engine::Routine GameReviewManager::DoLaunchReview() {
    // Taken at once rather than after the launch, so a second request while this one is going
    // cannot launch the same flow again.
    std::shared_ptr<Engine::ReviewInfo> info = std::move(playReviewInfo);
    playReviewInfo = nullptr;
    runtime().Platform().Analytics().LogEvent(Kestrane::Common::Analytics::GameReview);
    ++_launched;
    std::shared_ptr<const Engine::ReviewOperation> launch;
    try {
        launch = reviewManager->LaunchReviewFlow(info);
    } catch (const std::exception& error) {
        runtime().Platform().CrashReporter().RecordException(error, "launching the review");
        co_return;
    }
    co_await Engine::WaitUntil{[&launch] { return launch->IsDone(); }};
    // Whatever the store did, the flow is used up; a failed launch is the store's business.
}

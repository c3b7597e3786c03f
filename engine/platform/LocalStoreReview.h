#pragma once

#include <memory>
#include <vector>

#include "engine/platform/IStoreReview.h"
#include "engine/platform/PlatformIdentity.h"

namespace Engine {

/// The store review stand-in: requests complete at the start of the next frame (RunMainThreadWork),
/// a prepared flow launches once, and a launch writes a line to the platform log instead of showing
/// the store's dialog. Only on android and ios: elsewhere every request fails.
class LocalStoreReview : public IStoreReview {
public:
    explicit LocalStoreReview(PlatformIdentity identity) : _identity(identity) {}

    std::shared_ptr<const ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info) override;
    void RunMainThreadWork() override;

    int FlowsPrepared() const { return _prepared; }
    int FlowsLaunched() const { return _launched; }

private:
    struct Pending {
        std::shared_ptr<ReviewOperation> operation;
        std::shared_ptr<ReviewInfo> launch;  // null: a preparation
    };

    PlatformIdentity _identity;
    std::vector<Pending> _pending;
    int _prepared = 0;
    int _launched = 0;
};

}  // namespace Engine

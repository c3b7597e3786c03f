/*
 * Queues review requests and settles them in RunMainThreadWork, so a caller holds an operation
 * that is unfinished until then. Both kinds of request share _pending, told apart by whether a
 * ReviewInfo is attached.
 */
#include "engine/platform/LocalStoreReview.h"

#include "engine/platform/Log.h"

namespace Engine {

std::shared_ptr<const ReviewOperation> LocalStoreReview::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewOperation>();
    _pending.push_back({operation, nullptr});
    return operation;
}

std::shared_ptr<const ReviewOperation> LocalStoreReview::LaunchReviewFlow(
    const std::shared_ptr<ReviewInfo>& info) {
    auto operation = std::make_shared<ReviewOperation>();
    // Fails at once instead of queueing, because a null launch in _pending would be taken for a
    // preparation.
    if (!info) {
        operation->Fail("no prepared review flow");
        return operation;
    }
    _pending.push_back({operation, info});
    return operation;
}

void LocalStoreReview::RunMainThreadWork() {
    // The queue is emptied first, so a request added during the loop waits for the next call.
    auto due = std::move(_pending);
    _pending.clear();
    for (Pending& pending : due) {
        if (!_identity.IsMobile()) {
            pending.operation->Fail("the store review runs only on android and ios");
        } else if (!pending.launch) {
            ++_prepared;
            pending.operation->Complete(std::make_shared<ReviewInfo>());
        } else if (pending.launch->launched) {
            // Checked here rather than on request: if one info is queued twice, the first launch
            // completes and the second fails.
            pending.operation->Fail("this review flow was launched already");
        } else {
            pending.launch->launched = true;
            ++_launched;
            Log::Info("store review: the review flow opens now (stand-in: the store would ask for a rating)");
            pending.operation->Complete(nullptr);
        }
    }
}

}  // namespace Engine

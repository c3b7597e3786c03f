#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace Engine {

/// A review flow the store has prepared; launching it consumes it.
struct ReviewInfo {
    bool launched = false;
};

/// An asynchronous request to the store. The service completes it once; callers poll IsDone()
/// (frame by frame) and then read the outcome.
class ReviewOperation {
public:
    bool IsDone() const { return _done.load(std::memory_order_acquire); }
    /// After IsDone(): empty on success.
    const std::string& Error() const { return _error; }
    /// After IsDone(): the prepared flow of a successful preparation, else null.
    const std::shared_ptr<ReviewInfo>& Result() const { return _result; }

    /// The service's side, once.
    void Complete(std::shared_ptr<ReviewInfo> result) {
        _result = std::move(result);
        _done.store(true, std::memory_order_release);
    }
    void Fail(std::string error) {
        _error = std::move(error);
        _done.store(true, std::memory_order_release);
    }

private:
    std::atomic<bool> _done = false;
    std::string _error;
    std::shared_ptr<ReviewInfo> _result;
};

/// The app store's in-app review service as the game uses it: prepare a review flow, then launch
/// it. Whether the store then shows anything is the store's business. A real SDK can implement it.
class IStoreReview {
public:
    virtual ~IStoreReview() = default;
    virtual std::shared_ptr<const ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<const ReviewOperation> LaunchReviewFlow(
        const std::shared_ptr<ReviewInfo>& info) = 0;
    /// Main thread, once a frame (the platform calls it): completions of the service's requests.
    virtual void RunMainThreadWork() {}
};

}  // namespace Engine

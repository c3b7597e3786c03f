/*
 * Runs an advertisement through one showing, from Loaded to Done, and queues each outcome for the
 * main thread. Show refuses early or asks the presenter, whose dismissal callback ends the
 * showing. Both that callback and the queued reports hold the ad weakly, so neither keeps it
 * alive, and an ad already gone reports nothing.
 */
#include "engine/platform/HouseInterstitial.h"

#include "engine/platform/LocalAdsSdk.h"

namespace Engine {

void HouseInterstitial::Show() {
    if (_state != State::Loaded) {
        Report(Outcome::Failed, {2, "the interstitial was already shown or destroyed"});
        return;
    }
    // Set before the presenter is called, so a second Show fails with code 2.
    _state = State::Showing;
    if (_sdk.Settings().FailShows) {
        _state = State::Done;
        Report(Outcome::Failed, {3, "showing fails (FailShows in houseads.json)"});
        return;
    }
    std::weak_ptr<HouseInterstitial> self = weak_from_this();
    IFullScreenAdPresenter* presenter = _sdk.Presenter();
    bool presented = presenter && presenter->Present([self] {
        if (auto ad = self.lock()) {
            ad->_state = State::Done;
            ad->Report(Outcome::Closed);
        }
    });
    if (!presented) {
        _state = State::Done;
        Report(Outcome::Failed, {4, "nothing can show the interstitial now"});
        return;
    }
    Report(Outcome::Opened);
}

// The ad must be owned by a shared_ptr: otherwise the weak pointer is empty and the report is
// dropped.
void HouseInterstitial::Report(Outcome outcome, AdError error) {
    std::weak_ptr<HouseInterstitial> self = weak_from_this();
    _sdk.ExecuteOnMainThread([self, outcome, error] {
        auto ad = self.lock();
        if (!ad) return;
        // A copy: a callback may detach the callbacks while it runs.
        const FullScreenCallbacks callbacks = ad->_callbacks;
        switch (outcome) {
            case Outcome::Opened:
                if (callbacks.opened) callbacks.opened();
                break;
            case Outcome::Closed:
                if (callbacks.closed) callbacks.closed();
                break;
            case Outcome::Failed:
                if (callbacks.failed) callbacks.failed(error);
                break;
        }
    });
}

}  // namespace Engine

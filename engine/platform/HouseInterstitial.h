#pragma once

#include <memory>

#include "engine/platform/IAdsSdk.h"

namespace Engine {

class LocalAdsSdk;

/// An interstitial of the ads stand-in: the game's own advertisement, shown once through the
/// stand-in's presenter. Its callbacks run through the stand-in's main-thread executor, so they
/// reach the game during the next frame, as a real SDK's would arrive outside the frame loop.
class HouseInterstitial : public IInterstitialAd, public std::enable_shared_from_this<HouseInterstitial> {
public:
    explicit HouseInterstitial(LocalAdsSdk& sdk) : _sdk(sdk) {}

    bool CanShowAd() const override { return _state == State::Loaded; }
    void Show() override;
    void SetFullScreenCallbacks(FullScreenCallbacks callbacks) override { _callbacks = std::move(callbacks); }
    void Destroy() override { _state = State::Destroyed; }

private:
    enum class State { Loaded, Showing, Done, Destroyed };
    enum class Outcome { Opened, Closed, Failed };
    /// Reports the outcome during the next frame, to the callbacks attached by then.
    void Report(Outcome outcome, AdError error = {});

    LocalAdsSdk& _sdk;
    State _state = State::Loaded;
    FullScreenCallbacks _callbacks;
};

}  // namespace Engine

#pragma once

#include <functional>

namespace Engine {

/// What puts the ads stand-in's interstitial on the screen: a canvas of the scene (the house ad
/// panel) registers itself with the stand-in.
class IFullScreenAdPresenter {
public:
    virtual ~IFullScreenAdPresenter() = default;
    /// Shows the advertisement full screen and calls `dismissed` once, when the player has closed it
    /// (or it had to go). False when nothing can be shown now.
    virtual bool Present(std::function<void()> dismissed) = 0;
};

}  // namespace Engine

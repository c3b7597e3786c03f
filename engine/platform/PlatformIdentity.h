#pragma once

#include <string_view>

#include "engine/platform/BuildTarget.h"

namespace Engine {

enum class PlatformKind { Desktop, Android, IOS };

/// Which platform the game behaves as. Desktop by default; set to Android or iOS to exercise the
/// mobile paths (ads, store review, analytics set-up) on a desktop machine. In a web page the game
/// may behave as a phone (on a touch screen) but has no ad network or app store behind it.
class PlatformIdentity {
public:
    PlatformIdentity() = default;
    explicit PlatformIdentity(PlatformKind kind) : _kind(kind) {}

    /// "desktop", "android" or "ios"; anything else throws std::invalid_argument naming the
    /// accepted names.
    static PlatformKind Parse(std::string_view name);
    static std::string_view Name(PlatformKind kind);

    PlatformKind Kind() const { return _kind; }
    void SetKind(PlatformKind kind) { _kind = kind; }

    bool IsAndroid() const { return _kind == PlatformKind::Android; }
    bool IsIOS() const { return _kind == PlatformKind::IOS; }
    bool IsMobile() const { return IsAndroid() || IsIOS(); }

    /// Whether the game runs in a web page: true in the browser build.
    bool IsWebPage() const { return _webPage; }
    void SetWebPage(bool webPage) { _webPage = webPage; }
    /// Whether ads and the store's review prompt exist: only in a phone's own app.
    bool OffersAdsAndReviews() const { return IsMobile() && !_webPage; }

private:
    PlatformKind _kind = PlatformKind::Desktop;
    bool _webPage = BuildTarget::IsWebPage();
};

}  // namespace Engine

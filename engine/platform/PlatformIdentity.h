#pragma once

#include <string_view>

namespace Engine {

enum class PlatformKind { Desktop, Android, IOS };

/// Which platform the game behaves as. Desktop by default; set to Android or iOS to exercise the
/// mobile paths (ads, store review, analytics set-up) on a desktop machine.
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

private:
    PlatformKind _kind = PlatformKind::Desktop;
};

}  // namespace Engine

/*
 * Converts between platform kinds and their names; Parse compares against Name, so both directions
 * share one spelling.
 */
#include "engine/platform/PlatformIdentity.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
// Parse finds only the kinds listed here, so a new enumerator needs an entry here as well as a
// case in Name.
constexpr std::array kAllKinds{PlatformKind::Desktop, PlatformKind::Android, PlatformKind::IOS};
}

PlatformKind PlatformIdentity::Parse(std::string_view name) {
    for (PlatformKind kind : kAllKinds) {
        // The match is exact and case-sensitive: "Android" throws.
        if (Name(kind) == name) {
            return kind;
        }
    }
    throw std::invalid_argument("unknown platform \"" + std::string(name) +
                                "\": expected \"desktop\", \"android\" or \"ios\"");
}

std::string_view PlatformIdentity::Name(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Android:
            return "android";
        case PlatformKind::IOS:
            return "ios";
        case PlatformKind::Desktop:
            break;
    }
    return "desktop";
}

}  // namespace Engine

#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace Kestrane::UI {

/// A duration as "MM:SS": the minutes and seconds components, hours dropped, each with at least
/// two digits (75.4 s is "01:15", 3725 s is "02:05"). Negative or non-finite times read as 0.
inline std::string FormatMinutesSeconds(double seconds) {
    const long long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld", (whole / 60) % 60, whole % 60);
    return text;
}

}  // namespace Kestrane::UI

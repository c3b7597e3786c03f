#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

/// A parameter value of an analytics event.
using AnalyticsValue = std::variant<std::string, int64_t, double, bool>;

struct AnalyticsParameter {
    std::string Name;
    AnalyticsValue Value;
};

/// Named parameters of one event, in the order they are logged.
using AnalyticsParameters = std::vector<AnalyticsParameter>;

/// The analytics service as the game uses it. A real SDK can implement it; every call must return
/// normally whatever happens to the event, since analytics must never stop the game.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters) noexcept = 0;
    void LogEvent(std::string_view name) noexcept { LogEvent(name, {}); }

    /// Set-up calls (made on Android at start-up).
    virtual void SetCollectionEnabled(bool enabled) noexcept = 0;
    virtual void SetUserId(std::string_view userId) noexcept = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) noexcept = 0;
    virtual void SetSessionTimeout(int64_t seconds) noexcept = 0;
};

}  // namespace Engine

#pragma once

#include <string>
#include <vector>

#include "engine/platform/IAnalytics.h"
#include "engine/platform/ICrashReporter.h"

namespace Kestrane::Testing {

/// Keeps what the game reports, for tests to read.
class RecordingCrashReporter : public Engine::ICrashReporter {
public:
    std::vector<std::string> errors;  // "where: message"
    std::vector<std::string> breadcrumbs;
    void RecordError(std::string_view message, std::string_view, std::string_view where) noexcept override {
        errors.push_back(std::string(where) + ": " + std::string(message));
    }
    void Log(std::string_view line) noexcept override { breadcrumbs.emplace_back(line); }
};

class RecordingAnalytics : public Engine::IAnalytics {
public:
    std::vector<std::string> events;
    std::vector<std::string> setup;  // "Collection", "UserId", "UserProperty sign_up_method=Google", ...
    void LogEvent(std::string_view name, const Engine::AnalyticsParameters&) noexcept override {
        events.emplace_back(name);
    }
    void SetCollectionEnabled(bool enabled) noexcept override { setup.push_back(enabled ? "Collection on" : "off"); }
    void SetUserId(std::string_view userId) noexcept override { setup.push_back("UserId " + std::string(userId)); }
    void SetUserProperty(std::string_view name, std::string_view value) noexcept override {
        setup.push_back("UserProperty " + std::string(name) + "=" + std::string(value));
    }
    void SetSessionTimeout(int64_t seconds) noexcept override {
        setup.push_back("SessionTimeout " + std::to_string(seconds));
    }
};

}  // namespace Kestrane::Testing

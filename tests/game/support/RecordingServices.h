/*
 * Stands in for the analytics service and turns each call into a line of text that a test can
 * compare. Events and set-up calls go to separate lists, each in call order, so the order between
 * an event and a set-up call is not kept.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/platform/IAnalytics.h"
#include "tests/support/RecordingCrashReporter.h"

namespace Kestrane::Testing {

using Engine::Testing::RecordingCrashReporter;

/// Keeps what the game sets up and logs for analytics, for tests to read.
class RecordingAnalytics : public Engine::IAnalytics {
public:
    std::vector<std::string> events;
    std::vector<std::string> setup;  // "Collection", "UserId", "UserProperty sign_up_method=Google", ...
    // Only the name is kept and the parameters are dropped. It is copied into a string because the
    // view may not outlive the call.
    void LogEvent(std::string_view name, const Engine::AnalyticsParameters&) noexcept override {
        events.emplace_back(name);
    }
    void SetCollectionEnabled(bool enabled) noexcept override {
        setup.push_back(enabled ? "Collection on" : "off");
    }
    void SetUserId(std::string_view userId) noexcept override {
        setup.push_back("UserId " + std::string(userId));
    }
    void SetUserProperty(std::string_view name, std::string_view value) noexcept override {
        setup.push_back("UserProperty " + std::string(name) + "=" + std::string(value));
    }
    void SetSessionTimeout(int64_t seconds) noexcept override {
        setup.push_back("SessionTimeout " + std::to_string(seconds));
    }
};

}  // namespace Kestrane::Testing

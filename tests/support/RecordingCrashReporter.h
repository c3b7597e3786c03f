#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ICrashReporter.h"

namespace Engine::Testing {

/// Keeps every report and breadcrumb in memory, in order, so tests can check what was reported.
class RecordingCrashReporter : public Engine::ICrashReporter {
public:
    struct Error {
        std::string Message;
        std::string Type;
        std::string Where;
    };

    void RecordError(std::string_view message, std::string_view type,
                     std::string_view where) noexcept override {
        Errors.push_back({std::string(message), std::string(type), std::string(where)});
    }
    void Log(std::string_view line) noexcept override { Lines.emplace_back(line); }

    /// Each report as "where: message", in order.
    std::vector<std::string> Descriptions() const {
        std::vector<std::string> descriptions;
        for (const Error& error : Errors) descriptions.push_back(error.Where + ": " + error.Message);
        return descriptions;
    }

    std::vector<Error> Errors;
    std::vector<std::string> Lines;  // the breadcrumbs
};

}  // namespace Engine::Testing

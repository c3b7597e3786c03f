#pragma once

#include "engine/platform/ICrashReporter.h"

#include <string>
#include <vector>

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

    std::vector<Error> Errors;
    std::vector<std::string> Lines;
};

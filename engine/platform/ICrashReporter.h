#pragma once

#include <exception>
#include <string_view>

namespace Engine {

/// The crash-reporting service as the game uses it: non-fatal error reports and breadcrumb lines
/// that give the reports their context. A real SDK can implement it; every call must return
/// normally whatever happens to the report, since a failing report must never stop the game.
class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;

    /// A caught error the game recovered from. type: the error's kind (e.g. an exception class);
    /// where: the operation that failed. Both may be empty.
    virtual void RecordError(std::string_view message, std::string_view type,
                             std::string_view where) noexcept = 0;

    /// A breadcrumb: a diagnostic line kept with the reports.
    virtual void Log(std::string_view line) noexcept = 0;

    /// Reports a caught exception with its dynamic class name as the type.
    void RecordException(const std::exception& error, std::string_view where) noexcept;
};

}  // namespace Engine

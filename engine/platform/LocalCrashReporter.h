#pragma once

#include "engine/platform/ICrashReporter.h"
#include "engine/platform/JsonLinesFile.h"

#include <string>

namespace Engine {

/// The crash-reporting stand-in: each report and breadcrumb becomes one JSON line in a file of
/// the persistent folder, e.g.
///   {"time":"2024-05-01T12:00:00.250Z","kind":"error","message":"...","type":"...","where":"..."}
///   {"time":"2024-05-01T12:00:00.251Z","kind":"log","message":"..."}
/// Error reports are also echoed to the platform log, so they show on a developer's console.
class LocalCrashReporter : public ICrashReporter {
public:
    /// persistentFolder: the folder without trailing separator; the file is created on first use.
    explicit LocalCrashReporter(const std::string& persistentFolder,
                                const std::string& fileName = "crashes.jsonl");

    void RecordError(std::string_view message, std::string_view type,
                     std::string_view where) noexcept override;
    void Log(std::string_view line) noexcept override;

    const std::filesystem::path& Path() const { return _file.Path(); }

private:
    JsonLinesFile _file;
};

}  // namespace Engine

#pragma once

#include "engine/platform/DataFolders.h"
#include "engine/platform/ICrashReporter.h"
#include "game/settings/SettingsBase.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Kestrane::Settings {

/// Settings records stored by name as "{folder}/{name}.json" in the persistent folder.
/// Available for GameFactorySettings and GameSettings.
template <class T>
class RepositoryBase {
    static_assert(std::is_base_of_v<SettingsBase, T>, "a repository stores settings records");

public:
    /// crashReporter must outlive the repository.
    RepositoryBase(Engine::DataFolders folders, Engine::ICrashReporter& crashReporter);
    virtual ~RepositoryBase() = default;

    /// Not available: always throws std::logic_error.
    [[noreturn]] T GetOrCreate(const std::string& name);

    /// The record stored under name, or nothing when the file is missing or broken; a read or
    /// parse error is reported to the crash reporter.
    virtual std::optional<T> Get(const std::string& name);

    /// Writes the record as "{persistent}/{Name}.json"; a write error is reported.
    void Save(const T& settings);

protected:
    /// Reads and parses the file at path, logging the "found" breadcrumb. Errors are reported as
    /// failures of where; a missing file only if reportMissing.
    std::optional<T> ReadRecord(const std::filesystem::path& path, const std::string& name,
                                bool reportMissing, std::string_view where);

    const Engine::DataFolders& Folders() const { return _folders; }
    Engine::ICrashReporter& CrashReporter() const { return _crashReporter; }

private:
    Engine::DataFolders _folders;
    Engine::ICrashReporter& _crashReporter;
};

}  // namespace Kestrane::Settings

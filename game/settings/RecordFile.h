#pragma once

#include "engine/platform/ICrashReporter.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrane::Settings {

/// One user file of a record (GameSettings or GameSessionStats) with its last good copy beside it
/// ("name.bak") and the place a broken file is moved to ("name.bad"), so that a file that cannot be
/// read never costs the player the records it held: the next save would otherwise overwrite them
/// with defaults.
template <class Record>
class RecordFile {
public:
    /// crashReporter must outlive the file.
    RecordFile(std::filesystem::path path, Engine::ICrashReporter& crashReporter);

    /// The record in the file. When the file is missing or broken, the last good copy; nothing when
    /// neither holds a record. A broken file (unreadable, over 1 MiB, not the record) is reported once,
    /// as a failure of where, and moved aside, so the next start does not trip over it again.
    /// Removes what interrupted saves left beside the file and its copy first.
    std::optional<Record> Load(std::string_view where);

    /// Keeps the current file as the last good copy (if it still holds a record), then replaces the
    /// file atomically. A write error is reported as a failure of where; returns whether it was written.
    bool Save(const Record& record, std::string_view where);

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path BackupPath() const { return WithSuffix(".bak"); }
    std::filesystem::path BrokenPath() const { return WithSuffix(".bad"); }

private:
    struct Attempt {
        std::optional<Record> Value;
        std::string Problem;  // why a present file gave no record; empty when it was missing or good
    };

    Attempt Read(const std::filesystem::path& path) const;
    std::optional<Record> LoadBackup(const std::string& problem, std::string_view where);
    std::string MoveAside();
    void KeepBackup();
    std::filesystem::path WithSuffix(std::string_view suffix) const;

    std::filesystem::path _path;
    Engine::ICrashReporter& _crashReporter;
};

}  // namespace Kestrane::Settings

/*
 * Loads and saves one record file while keeping an earlier readable version beside it. Load tries
 * the main file first and turns to the copy when that file is missing or broken, renaming a broken
 * one out of the way before the copy is read. Save works in the other direction: the present file
 * becomes the copy, then the new text replaces the file, so the copy normally lags one save
 * behind.
 */
#include "game/settings/RecordFile.h"

#include "engine/platform/FileStore.h"
#include "game/settings/GameSessionStats.h"
#include "game/settings/GameSettings.h"
#include "game/settings/SettingsFormatError.h"
#include "game/settings/SettingsJson.h"

#include <system_error>
#include <utility>

namespace Kestrane::Settings {

using Engine::FileStore;

template <class Record>
RecordFile<Record>::RecordFile(std::filesystem::path path, Engine::ICrashReporter& crashReporter)
    : _path(std::move(path)), _crashReporter(crashReporter) {}

template <class Record>
std::optional<Record> RecordFile<Record>::Load(std::string_view where) {
    // Saves interrupted by a kill or a power cut leave their temporary files behind; nothing else
    // would ever remove them.
    for (const std::filesystem::path& path : {_path, BackupPath()}) {
        if (int removed = FileStore::RemoveStaleTemporaries(path)) {
            _crashReporter.Log("removed " + std::to_string(removed) + " stale temporary files of " +
                               path.filename().string());
        }
    }
    Attempt file = Read(_path);
    if (file.Value) {
        return file.Value;
    }
    if (file.Problem.empty()) {
        // Missing: a first start (no copy either), or a broken file was moved aside and nothing
        // was saved since.
        std::optional<Record> backup = Read(BackupPath()).Value;
        if (backup) {
            _crashReporter.Log(_path.filename().string() + " is missing; loaded the last good copy");
        }
        return backup;
    }
    // MoveAside runs before LoadBackup, as part of its argument. With the main path vacant, the
    // next Save finds nothing to copy and the good copy survives it.
    return LoadBackup(file.Problem + "; " + MoveAside(), where);
}

template <class Record>
std::optional<Record> RecordFile<Record>::LoadBackup(const std::string& problem, std::string_view where) {
    Attempt backup = Read(BackupPath());
    std::string outcome;
    if (backup.Value) {
        outcome = "; loaded the last good copy " + BackupPath().filename().string();
    } else if (backup.Problem.empty()) {
        outcome = "; no last good copy, using defaults";
    } else {
        outcome = "; the last good copy is broken too (" + backup.Problem + "), using defaults";
    }
    // One report tells the whole story, such as "cannot parse ...; moved it to
    // gamesettings.json.bad; loaded the last good copy gamesettings.json.bak".
    _crashReporter.RecordError(problem + outcome, "SettingsFileError", where);
    return backup.Value;
}

template <class Record>
bool RecordFile<Record>::Save(const Record& record, std::string_view where) {
    // Has to precede the write: with A on disk, saving B leaves A in the copy, whereas afterwards
    // the copy would be B as well.
    KeepBackup();
    FileStore::WriteResult written = FileStore::WriteTextAtomic(_path, SettingsJson::Write(record));
    if (!written.Ok()) {
        _crashReporter.RecordError(written.Error, "FileWriteError", where);
    }
    return written.Ok();
}

// Gives a value alone, a problem alone, or neither for a missing file. Load branches on this, so a
// new failure path needs a non-empty Problem or it passes for a missing file.
template <class Record>
typename RecordFile<Record>::Attempt RecordFile<Record>::Read(const std::filesystem::path& path) const {
    FileStore::ReadResult file = FileStore::ReadText(path);
    if (file.Status == FileStore::ReadStatus::Missing) {
        return {};
    }
    if (!file.Ok()) {
        return {std::nullopt, file.Error};
    }
    try {
        return {SettingsJson::Read<Record>(file.Text), {}};
    } catch (const SettingsFormatError& error) {
        return {std::nullopt, "cannot parse " + path.string() + ": " + error.what()};
    }
}

template <class Record>
std::string RecordFile<Record>::MoveAside() {
    std::error_code error;
    // The error_code overload turns a failed rename into text for the report instead of an
    // exception.
    std::filesystem::rename(_path, BrokenPath(), error);
    if (error) {
        // The next save replaces the broken file anyway; only the copy for inspection is lost.
        return "could not move it aside: " + error.message();
    }
    return "moved it to " + BrokenPath().filename().string();
}

template <class Record>
void RecordFile<Record>::KeepBackup() {
    // Only a file that still holds a record is worth keeping: a broken one must not replace the
    // last good copy.
    FileStore::ReadResult current = FileStore::ReadText(_path);
    if (!current.Ok()) {
        return;
    }
    try {
        // Parsed only as a test; the copy receives the original text, not a rewritten record.
        SettingsJson::Read<Record>(current.Text);
    } catch (const SettingsFormatError&) {
        return;
    }
    FileStore::WriteResult written = FileStore::WriteTextAtomic(BackupPath(), current.Text);
    if (!written.Ok()) {
        // Logged only, since failing to keep a copy must not stop Save from writing the new
        // record.
        _crashReporter.Log("could not keep the last good copy: " + written.Error);
    }
}

template <class Record>
std::filesystem::path RecordFile<Record>::WithSuffix(std::string_view suffix) const {
    std::filesystem::path path = _path;
    // Appends to the full name, giving "savegame.json.bak"; operator/ would treat the suffix as a
    // file inside a folder.
    path += suffix;
    return path;
}

// The member templates are defined in this source file, so each record type needs its
// instantiation here to link elsewhere.
template class RecordFile<GameSettings>;
template class RecordFile<GameSessionStats>;

}  // namespace Kestrane::Settings

/*
 * Stores settings records as JSON files named after the record, and turns read, parse and write
 * errors into crash reports rather than handing them to the caller. Get builds a path in the
 * persistent folder and passes it to ReadRecord, which a derived repository can also call with a
 * different folder and its own choice about missing files. Save takes the file name from the
 * record itself.
 */
#include "game/settings/RepositoryBase.h"

#include "engine/platform/FileStore.h"
#include "game/settings/GameFactorySettings.h"
#include "game/settings/GameSettings.h"
#include "game/settings/SettingsFormatError.h"
#include "game/settings/SettingsJson.h"

#include <stdexcept>
#include <utility>

namespace Kestrane::Settings {

namespace {

// The breadcrumb gives the length as the services count it: in UTF-16 units, so a character
// outside the basic plane counts twice. Continuation bytes count nothing.
std::size_t Utf16Length(const std::string& text) {
    std::size_t length = 0;
    for (unsigned char byte : text) {
        // Continuation bytes have the top bits 10, and a lead byte from 0xF0 starts a character
        // needing two units: "é" and U+1F600 take 6 bytes but count 1 + 2 = 3.
        if ((byte & 0xC0) != 0x80) {
            length += byte >= 0xF0 ? 2 : 1;
        }
    }
    return length;
}

}  // namespace

template <class T>
RepositoryBase<T>::RepositoryBase(Engine::DataFolders folders, Engine::ICrashReporter& crashReporter)
    : _folders(std::move(folders)), _crashReporter(crashReporter) {}

template <class T>
T RepositoryBase<T>::GetOrCreate(const std::string& name) {
    throw std::logic_error("RepositoryBase::GetOrCreate(\"" + name + "\") is not implemented");
}

template <class T>
std::optional<T> RepositoryBase<T>::Get(const std::string& name) {
    _crashReporter.Log("Get " + name);
    // A missing file is an ordinary answer here, so it leaves breadcrumbs but no error report.
    std::optional<T> record = ReadRecord(_folders.PersistentFolder() + "/" + name + ".json", name,
                                         /*reportMissing=*/false, "RepositoryBase::Get");
    if (!record) {
        _crashReporter.Log("not found, return null");
    }
    return record;
}

template <class T>
void RepositoryBase<T>::Save(const T& settings) {
    // This Get finds the record again only under a name equal to settings.Name.
    std::filesystem::path path = _folders.PersistentFolder() + "/" + settings.Name + ".json";
    Engine::FileStore::WriteResult result =
        Engine::FileStore::WriteTextAtomic(path, SettingsJson::Write(settings));
    if (!result.Ok()) {
        _crashReporter.RecordError(result.Error, "FileWriteError", "RepositoryBase::Save");
    }
}

template <class T>
std::optional<T> RepositoryBase<T>::ReadRecord(const std::filesystem::path& path, const std::string& name,
                                               bool reportMissing, std::string_view where) {
    Engine::FileStore::ReadResult file = Engine::FileStore::ReadText(path);
    if (!file.Ok()) {
        // reportMissing decides only whether absence is reported; the caller gets nothing either
        // way, and other read errors are reported regardless.
        if (file.Status != Engine::FileStore::ReadStatus::Missing || reportMissing) {
            _crashReporter.RecordError(file.Error, "FileReadError", where);
        }
        return std::nullopt;
    }
    _crashReporter.Log("found " + name + ", len: " + std::to_string(Utf16Length(file.Text)));
    try {
        return SettingsJson::Read<T>(file.Text);
    } catch (const SettingsFormatError& error) {
        // Passing where through lets an overriding Get report failures under its own name.
        _crashReporter.RecordError("cannot parse " + path.string() + ": " + error.what(),
                                   "SettingsFormatError", where);
        return std::nullopt;
    }
}

// Another record type needs a line here as well as its own SettingsJson support.
template class RepositoryBase<GameFactorySettings>;
template class RepositoryBase<GameSettings>;

}  // namespace Kestrane::Settings

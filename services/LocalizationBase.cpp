/*
 * Fetches a string table in the background and answers text requests from it.
 * LoadLocalizationTable starts the load, LoadingCompleted later fills Table and TextStrings, and
 * the two getters read them. Requests may come before that, since each getter has an answer for
 * the unloaded state.
 */
#include "services/LocalizationBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Kestrane::Localization {

void LocalizationBase::LoadLocalizationTable(const std::string& tableName) {
    // The load can outlast this component, so the callback holds a Ref that turns null instead of
    // a bare `this`.
    Engine::Ref<LocalizationBase> self(this);
    runtime().Platform().Localization().LoadTableAsync(tableName,
                                                       [self](const Engine::StringTableLoad& handle) {
                                                           if (self) self->LoadingCompleted(handle);
                                                       });
}

void LocalizationBase::LoadingCompleted(const Engine::StringTableLoad& handle) {
    if (!handle.Succeeded()) {
        Report("string table " + handle.TableName() + " (" + handle.Locale() + "): " + handle.Error(),
               "LoadingCompleted");
        return;
    }
    // Set before the values are copied, so lookups by key work even if the copying throws.
    Table = handle.Table();
    try {
        for (const auto& entry : Table->Entries()) TextStrings.push_back(entry.value);
    } catch (const std::exception& error) {
        Report(error.what(), "LoadingCompleted");  // the values read so far stay
    }
}

std::string LocalizationBase::GetRandomText() {
    // With no values, count - 1 would be -1 and the index would reach into an empty vector.
    if (TextStrings.empty()) return {};
    const int count = static_cast<int>(TextStrings.size());
    return TextStrings[runtime().Random().Range(0, count - 1)];
}

std::string LocalizationBase::GetLocalizedString(const std::string& lookupString) {
    // Not remembered as reported, so a key asked for too early can still be reported after the
    // load.
    if (!Table) return lookupString;
    if (auto value = Table->GetEntry(lookupString)) return *value;
    // A text asked for again and again (a label each frame) is reported the first time only.
    if (_reportedKeys.insert(lookupString).second) {
        Report("string table " + Table->Name() + " (" + Table->Locale() + ") has no entry \"" + lookupString +
                   "\"",
               "GetLocalizedString");
    }
    return lookupString;
}

void LocalizationBase::Report(std::string_view message, std::string_view where) {
    runtime().Platform().CrashReporter().RecordError(message, "LocalizationError", where);
}

}  // namespace Kestrane::Localization

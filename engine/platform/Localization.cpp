/*
 * Picks the game's locale and loads its string tables. The constructor reads the available locales
 * from settings.json and chooses one of them. LoadTableAsync starts a background read into a
 * Pending entry, and RunCompletions later waits for it, caches the table, settles the load and
 * calls the completion. Cache and listeners are used without a lock, as the background read
 * touches only its own Pending.
 */
#include "engine/platform/Localization.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/platform/BackgroundWork.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

constexpr std::string_view English = "en";

/// "de_DE", "de-de" and "DE" all become "de-DE" / "de".
std::string Normalized(std::string code) {
    std::replace(code.begin(), code.end(), '_', '-');
    // Without a dash this is npos, so every character counts as language and is lower-cased: "DE"
    // becomes "de". In "de_de" the dash is at 2, and what follows becomes "DE".
    size_t dash = code.find('-');
    for (size_t i = 0; i < code.size(); ++i) {
        code[i] = static_cast<char>(i < dash ? std::tolower(static_cast<unsigned char>(code[i]))
                                             : std::toupper(static_cast<unsigned char>(code[i])));
    }
    return code;
}

/// The text member of the settings, or fallback when there is none; anything but a text is an error
/// that names the member.
std::string TextMember(const nlohmann::json& settings, const char* key, std::string_view fallback) {
    auto found = settings.find(key);
    if (found == settings.end()) return std::string(fallback);
    if (!found->is_string()) throw std::runtime_error("\"" + std::string(key) + "\" must be a text");
    return found->get<std::string>();
}

std::string Language(const std::string& code) {
    return code.substr(0, code.find('-'));
}

}  // namespace

Localization::Localization(std::string folder, std::vector<std::string> systemLocales)
    : _folder(std::move(folder)) {
    // Has to come first: it fills _locales and _defaultLocale, which the choice below relies on.
    std::string startupLocale = ReadSettings();
    _selected = ChooseStartupLocale(startupLocale, systemLocales);
}

Localization::~Localization() {
    // A background read writes into its Pending through a raw pointer, so the entries must outlive
    // it. Completions are not called here.
    for (auto& pending : _pending) {
        if (pending->reading.valid()) pending->reading.wait();
    }
}

std::string Localization::ReadSettings() {
    const std::string path = _folder + "/settings.json";
    std::string startupLocale;
    // Without settings the game is in English only; that needs no warning.
    FileStore::ReadResult file = FileStore::ReadJsonText(path);
    if (file.Status != FileStore::ReadStatus::Missing) {
        try {
            if (!file.Ok()) throw std::runtime_error(file.Error);
            auto settings = nlohmann::json::parse(file.Text);
            // A top level that is not an object ends up as "not found" and gets the same error as
            // a missing list.
            auto locales = settings.is_object() ? settings.find("Locales") : settings.end();
            if (locales == settings.end() || !locales->is_array() ||
                !std::all_of(locales->begin(), locales->end(),
                             [](const auto& code) { return code.is_string(); })) {
                throw std::runtime_error("\"Locales\" must be a list of locale codes");
            }
            for (const auto& locale : *locales) _locales.push_back(Normalized(locale.get<std::string>()));
            _defaultLocale = Normalized(TextMember(settings, "DefaultLocale", English));
            startupLocale = TextMember(settings, "StartupLocale", "");
        } catch (const std::exception& error) {
            Log::Warning(path + ": " + error.what() + "; only English is available");
            // The error may come after the list was filled, as with a valid "Locales" but a
            // "DefaultLocale" of 5, so everything read so far is undone.
            _locales.clear();
            _defaultLocale = std::string(English);
            startupLocale.clear();
        }
    }
    // Keeps the rule that _defaultLocale is always in _locales, which is therefore never empty:
    // "Locales" of ["de"] without a default gives "de" and "en".
    if (std::find(_locales.begin(), _locales.end(), _defaultLocale) == _locales.end()) {
        _locales.push_back(_defaultLocale);
    }
    return startupLocale;
}

// An exact match wins, then the first listed locale of the same language; empty means none. With
// "en" and "pt-BR" available, "pt_PT" becomes "pt-PT", has no exact match and yields "pt-BR".
std::string Localization::MatchLocale(const std::string& wanted) const {
    const std::string code = Normalized(wanted);
    if (std::find(_locales.begin(), _locales.end(), code) != _locales.end()) return code;
    for (const std::string& locale : _locales) {
        if (Language(locale) == Language(code)) return locale;
    }
    return {};
}

std::string Localization::ChooseStartupLocale(const std::string& startupLocale,
                                              const std::vector<std::string>& system) const {
    if (!startupLocale.empty()) {
        if (std::string match = MatchLocale(startupLocale); !match.empty()) return match;
        Log::Warning("startup locale \"" + startupLocale + "\" is not available");
    }
    // The list is in order of preference, so an earlier entry that matches only by language beats
    // a later exact one.
    for (const std::string& preferred : system) {
        if (std::string match = MatchLocale(preferred); !match.empty()) return match;
    }
    // No preference at all (LANG=C) reads as English.
    if (system.empty()) {
        if (std::string english = MatchLocale(std::string(English)); !english.empty()) return english;
    }
    // Reached, for example, when the system asks only for "es" and the game has "de" and "fr".
    return _defaultLocale;
}

std::vector<std::string> Localization::SystemPreferredLocales() {
    std::vector<std::string> result;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return result;
    // SDL ends the array with an entry whose language is null. The country may be null too, and
    // the code is then the language alone.
    for (const SDL_Locale* locale = locales; locale->language; ++locale) {
        std::string code = locale->language;
        if (locale->country) code += std::string("-") + locale->country;
        result.push_back(Normalized(code));
    }
    SDL_free(locales);
    return result;
}

void Localization::SetSelectedLocale(const std::string& locale) {
    std::string match = MatchLocale(locale);
    // An unavailable locale leaves the selection as it is, and no listener is called. The
    // comparison uses the match, so asking for "de_DE" while "de" is its match and already
    // selected changes nothing.
    if (match.empty() || match == _selected) return;
    _selected = match;
    // The cache is keyed by table name alone, so old entries would pass for tables of the new
    // locale. It is cleared before the listeners run, as they may ask for tables.
    _cache.clear();
    // Iterating over a copy lets a listener add or remove listeners; one removed meanwhile is
    // still called this time.
    auto listeners = _localeListeners;
    for (auto& [id, listener] : listeners) listener(_selected);
}

int Localization::AddSelectedLocaleChanged(LocaleChanged listener) {
    _localeListeners.emplace(_nextListenerId, std::move(listener));
    // Returns the id just used and then advances it, so ids are not reused after a removal.
    return _nextListenerId++;
}

void Localization::RemoveSelectedLocaleChanged(int listenerId) {
    _localeListeners.erase(listenerId);
}

// Null until RunCompletions has cached the table, even if its background read is done.
std::shared_ptr<const StringTable> Localization::LoadedTable(const std::string& tableName) const {
    auto found = _cache.find(tableName);
    return found == _cache.end() ? nullptr : found->second;
}

// Runs in the background and leaves either a table or an error in pending. Exceptions are turned
// into text here because RunCompletions only waits on the future, which would not rethrow them.
void Localization::ReadTable(Pending& pending, std::string path) {
    try {
        FileStore::ReadResult file = FileStore::ReadJsonText(path);
        if (!file.Ok()) {
            pending.error = file.Error;
            return;
        }
        pending.table = std::make_shared<const StringTable>(
            StringTable::Parse(pending.load->TableName(), pending.load->Locale(), file.Text));
    } catch (const std::exception& error) {
        pending.error = path + ": " + error.what();
    }
}

std::shared_ptr<const StringTableLoad> Localization::LoadTableAsync(const std::string& tableName,
                                                                    Completion completion) {
    auto pending = std::make_unique<Pending>();
    // The locale is fixed at the time of the request; a later change of selection does not
    // redirect the read.
    pending->load = std::make_shared<StringTableLoad>(tableName, _selected);
    pending->completion = std::move(completion);
    if (auto cached = LoadedTable(tableName)) {
        // Even a cached table is delivered through RunCompletions, so a completion is never called
        // from inside this method.
        pending->table = cached;
    } else {
        // Table names come from the game's code, never from outside; still, keep them to one file name.
        if (tableName.empty() || tableName.find_first_of("/\\") != std::string::npos ||
            tableName.starts_with(".")) {
            pending->error = "\"" + tableName + "\" is not a table name";
        } else {
            std::string path = _folder + "/" + _selected + "/" + tableName + ".json";
            // Stays valid when the unique_ptr is moved into _pending, since the Pending itself
            // does not move.
            Pending* target = pending.get();
            pending->reading = std::async(BackgroundLaunch(), [target, path] { ReadTable(*target, path); });
        }
    }
    // Copied before pending is moved from below.
    auto load = pending->load;
    _pending.push_back(std::move(pending));
    return load;
}

void Localization::RunCompletions() {
    // A completion may call LoadTableAsync, which appends to _pending; the loop works on a
    // separate list, and the new load waits for the next call.
    auto finished = std::move(_pending);
    _pending.clear();
    for (auto& pending : finished) {
        // Blocks until the read is done. Cached tables and refused names have no future to wait
        // for.
        if (pending->reading.valid()) pending->reading.wait();
        if (pending->table) {
            // If the selection went from "en" to "de" after the request, the English table still
            // reaches its caller but is not cached, or LoadedTable would return it for "de".
            if (pending->load->Locale() == _selected) _cache[pending->load->TableName()] = pending->table;
            pending->load->Complete(pending->table);
        } else {
            Log::Warning("string table " + pending->load->TableName() + " (" + pending->load->Locale() +
                         "): " + pending->error);
            pending->load->Fail(pending->error);
        }
        // Called last, so the completion sees a settled load and can already find the table with
        // LoadedTable if it was cached.
        if (pending->completion) pending->completion(*pending->load);
    }
}

}  // namespace Engine

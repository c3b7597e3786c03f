#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/StringTable.h"
#include "engine/platform/StringTableLoad.h"

namespace Engine {

/// The localization package: string tables per locale, the selected locale and its change event,
/// and asynchronous table loading whose completions run on the main thread.
///
/// Files, below the folder it is given (assets/localization):
///   settings.json          {"Locales": ["en", "de"], "DefaultLocale": "en", "StartupLocale": ""}
///   <locale>/<table>.json  an object of key -> text (StringTable::Parse)
/// The locale at start: StartupLocale from the settings when it is one of Locales; otherwise the
/// first of the system's preferred languages that matches a locale (exactly, or by its language:
/// "de-CH" -> "de"); otherwise DefaultLocale. No system preference (LANG=C) means English.
///
/// A load reads its file on a worker thread; its completion callback runs at the start of the
/// next frame (RunCompletions waits for a read still going then), so a run repeats exactly.
class Localization {
public:
    using Completion = std::function<void(const StringTableLoad&)>;
    using LocaleChanged = std::function<void(const std::string& locale)>;

    /// folder: where settings.json and the locale folders are. systemLocales: the user's preferred
    /// languages, most preferred first ("de-DE", "en"); SystemPreferredLocales() gives the machine's.
    Localization(std::string folder, std::vector<std::string> systemLocales);
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;
    /// Waits for reads still going; their completions are dropped.
    ~Localization();

    /// The system's preferred languages as "ll" or "ll-CC"; empty when it states none.
    static std::vector<std::string> SystemPreferredLocales();

    /// The package is ready (the settings are read when it is made).
    bool IsInitialized() const { return true; }
    const std::vector<std::string>& AvailableLocales() const { return _locales; }
    const std::string& SelectedLocale() const { return _selected; }
    /// Selects an available locale and tells the listeners; an unknown locale changes nothing.
    void SetSelectedLocale(const std::string& locale);
    int AddSelectedLocaleChanged(LocaleChanged listener);
    void RemoveSelectedLocaleChanged(int listenerId);

    /// Starts loading the table for the selected locale; `completion` (may be empty) runs on the
    /// main thread with the outcome. A table loaded before in this locale completes from memory.
    std::shared_ptr<const StringTableLoad> LoadTableAsync(const std::string& tableName,
                                                          Completion completion);
    /// The table of the selected locale if it has been loaded, else null.
    std::shared_ptr<const StringTable> LoadedTable(const std::string& tableName) const;

    /// Main thread, once a frame: hands finished loads to their completions, in the order started.
    void RunCompletions();
    /// Loads started and not yet handed over.
    size_t PendingLoads() const { return _pending.size(); }

private:
    struct Pending {
        std::shared_ptr<StringTableLoad> load;
        Completion completion;
        std::future<void> reading;  // invalid when served from memory
        std::shared_ptr<const StringTable> table;
        std::string error;
    };

    /// Reads the locales and the default; returns the startup locale ("" for none).
    std::string ReadSettings();
    std::string ChooseStartupLocale(const std::string& startupLocale,
                                    const std::vector<std::string>& system) const;
    std::string MatchLocale(const std::string& wanted) const;
    static void ReadTable(Pending& pending, std::string path);

    std::string _folder;
    std::vector<std::string> _locales;
    std::string _defaultLocale = "en";
    std::string _selected;
    std::map<int, LocaleChanged> _localeListeners;
    int _nextListenerId = 1;
    std::map<std::string, std::shared_ptr<const StringTable>> _cache;  // tables of the selected locale
    std::vector<std::unique_ptr<Pending>> _pending;
};

}  // namespace Engine

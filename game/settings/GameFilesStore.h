#pragma once

#include "engine/platform/DataFolders.h"
#include "engine/platform/ICrashReporter.h"
#include "game/settings/GameFactorySettings.h"
#include "game/settings/GameFactorySettingsRepository.h"
#include "game/settings/GameSessionStats.h"
#include "game/settings/GameSettings.h"
#include "game/settings/RecordFile.h"

#include <optional>
#include <string_view>

namespace Kestrane::Settings {

/// Loads and saves the two user files, "gamesettings.json" and "savegame.json" in the persistent
/// folder, and reads the factory settings for the terms policy check. The game manager owns one
/// per run and keeps the records; this class keeps nothing of them but the factory settings.
/// No call throws: every file error is reported to the crash reporter and answered with defaults.
/// Each user file keeps its last good copy beside it ("*.bak") and a broken file is moved aside
/// ("*.bad") and replaced by that copy (RecordFile), so a broken file costs the player no records.
class GameFilesStore {
public:
    static constexpr std::string_view SettingsFile = "/gamesettings.json";
    static constexpr std::string_view StatsFile = "/savegame.json";
    static constexpr std::string_view FactorySettingsName = "settings";

    /// crashReporter must outlive the store.
    GameFilesStore(const Engine::DataFolders& folders, Engine::ICrashReporter& crashReporter);

    /// The user settings: the stored ones (a stored ReviewRunCountNext of 0 reads as 3), or the
    /// first-start settings, saved at once, when there is no file or no readable copy of it. When the
    /// factory policy version differs from the stored one the terms acceptance and the counters are
    /// reset and saved; the stored PolicyVersion stays, so this repeats until the terms are accepted.
    GameSettings LoadGameSettings();
    /// Writes the settings; returns whether they were written (a failure is reported).
    bool SaveGameSettings(const GameSettings& settings);

    /// The stored statistics as they are (the caller selects the vehicle, then calls Reset()), or zero
    /// defaults when there is no file or no readable copy of it.
    GameSessionStats LoadSessionStats();
    /// Writes the statistics; returns whether they were written (a failure is reported).
    bool SaveSessionStats(const GameSessionStats& stats);

    /// The factory settings read by the last LoadGameSettings(); nothing before it or if unavailable.
    const std::optional<GameFactorySettings>& FactorySettings() const { return _factorySettings; }

    /// What a player starts with: audio on, terms not accepted, the first review after 3 arrivals.
    static GameSettings FirstStartSettings();

private:
    void ApplyPolicyVersion(GameSettings& settings);

    GameFactorySettingsRepository _factoryRepository;
    RecordFile<GameSettings> _settingsFile;
    RecordFile<GameSessionStats> _statsFile;
    std::optional<GameFactorySettings> _factorySettings;
};

}  // namespace Kestrane::Settings

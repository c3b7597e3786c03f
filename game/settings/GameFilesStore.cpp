#include "game/settings/GameFilesStore.h"

#include <string>

namespace Kestrane::Settings {

namespace {
constexpr int kFirstReviewAfter = 3;  // main-menu arrivals before the first review request
}

GameFilesStore::GameFilesStore(const Engine::DataFolders& folders, Engine::ICrashReporter& crashReporter)
    : _factoryRepository(folders, crashReporter),
      _settingsFile(folders.PersistentFolder() + std::string(SettingsFile), crashReporter),
      _statsFile(folders.PersistentFolder() + std::string(StatsFile), crashReporter) {}

GameSettings GameFilesStore::LoadGameSettings() {
    _factorySettings = _factoryRepository.Get(std::string(FactorySettingsName));
    GameSettings settings;
    if (std::optional<GameSettings> stored = _settingsFile.Load("LoadGameSettings")) {
        settings = *stored;
        if (settings.ReviewRunCountNext == 0) {
            settings.ReviewRunCountNext = kFirstReviewAfter;
        }
    } else {
        // Also when the file was broken and no good copy was left: the zero defaults would mute the
        // game and ask for a review at the first menu arrival, while the first-start settings are what
        // a player who lost the file would expect, and the terms are asked for again either way.
        settings = FirstStartSettings();
        SaveGameSettings(settings);
    }
    ApplyPolicyVersion(settings);
    return settings;
}

void GameFilesStore::ApplyPolicyVersion(GameSettings& settings) {
    if (!_factorySettings || _factorySettings->PolicyVersion == settings.PolicyVersion) {
        return;
    }
    // PolicyVersion itself changes only when the player accepts the new terms, so until then this
    // reset repeats at every start.
    settings.TOSAccepted = false;
    settings.RunCount = 0;
    settings.ReviewRunCountNext = kFirstReviewAfter;
    settings.ReviewRunCount = 0;
    SaveGameSettings(settings);
}

bool GameFilesStore::SaveGameSettings(const GameSettings& settings) {
    return _settingsFile.Save(settings, "SaveGameSettings");
}

GameSessionStats GameFilesStore::LoadSessionStats() {
    return _statsFile.Load("LoadSessionStats").value_or(GameSessionStats{});
}

bool GameFilesStore::SaveSessionStats(const GameSessionStats& stats) {
    return _statsFile.Save(stats, "SaveSessionStats");
}

GameSettings GameFilesStore::FirstStartSettings() {
    GameSettings settings;
    settings.AudioEnable = true;
    settings.RunCount = 0;
    settings.TOSAccepted = false;
    settings.ReviewRunCountNext = kFirstReviewAfter;
    return settings;
}

}  // namespace Kestrane::Settings

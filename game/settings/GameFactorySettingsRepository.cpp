#include "game/settings/GameFactorySettingsRepository.h"

#include <algorithm>

namespace Kestrane::Settings {

std::optional<GameFactorySettings> GameFactorySettingsRepository::Get(const std::string& name) {
    CrashReporter().Log("Get " + name);
    std::optional<GameFactorySettings> settings =
        ReadRecord(Folders().ReadOnlyFolder() + "/" + LowerCase(name) + ".json", name, /*reportMissing=*/true,
                   "GameFactorySettingsRepository::Get");
    if (!settings) {
        CrashReporter().Log("not found, return null");
    }
    return settings;
}

std::string GameFactorySettingsRepository::LowerCase(std::string text) {
    // ASCII only: the name is a fixed file name, and the folder's case must stay as installed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

}  // namespace Kestrane::Settings

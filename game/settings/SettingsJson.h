#pragma once

#include "game/settings/GameFactorySettings.h"
#include "game/settings/GameSessionStats.h"
#include "game/settings/GameSettings.h"

#include <string>
#include <string_view>

namespace Kestrane::Settings {

/// The JSON form of the settings and statistics records: one object, indented by 4 spaces with
/// one member per line, members in field order with the base records' fields first, member names
/// equal to the field names. Kept in this one place so the JSON library stays out of other headers.
class SettingsJson {
public:
    static std::string Write(const GameFactorySettings& settings);
    static std::string Write(const GameSettings& settings);
    static std::string Write(const GameSessionStats& stats);

    /// Parses Record (GameFactorySettings, GameSettings or GameSessionStats). Missing members keep
    /// the zero defaults and unknown members are ignored; anything else that is not the record
    /// (not JSON, not an object, a member of the wrong type or out of range) throws
    /// SettingsFormatError.
    template <class Record>
    static Record Read(std::string_view text);
};

}  // namespace Kestrane::Settings

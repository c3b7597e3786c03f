#pragma once

#include "game/settings/SettingsEntity.h"

#include <cstdint>

namespace Kestrane::Settings {

/// The read-only settings shipped with the application ("settings.json" in the assets folder).
class GameFactorySettings : public SettingsEntity {
public:
    int32_t PolicyVersion = 0;  // version of the terms of service the player must have accepted

    bool operator==(const GameFactorySettings&) const = default;
};

}  // namespace Kestrane::Settings

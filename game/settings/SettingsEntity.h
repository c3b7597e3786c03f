#pragma once

#include "game/settings/SettingsBase.h"

namespace Kestrane::Settings {

/// A settings record that can be stored; adds no fields.
class SettingsEntity : public SettingsBase {
public:
    bool operator==(const SettingsEntity&) const = default;
};

}  // namespace Kestrane::Settings

#pragma once

#include "game/settings/GameFactorySettings.h"
#include "game/settings/RepositoryBase.h"

namespace Kestrane::Settings {

/// The factory settings shipped with the application: "{read-only folder}/{lower-cased name}.json",
/// read directly from the installed assets on every platform.
class GameFactorySettingsRepository : public RepositoryBase<GameFactorySettings> {
public:
    using RepositoryBase::RepositoryBase;

    /// The record, or nothing; every error, a missing file included, is reported.
    std::optional<GameFactorySettings> Get(const std::string& name) override;

private:
    static std::string LowerCase(std::string text);
};

}  // namespace Kestrane::Settings

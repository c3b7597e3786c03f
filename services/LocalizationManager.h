#pragma once

#include <string_view>

#include "services/LocalizationBase.h"

namespace Kestrane::Localization {

/// Texts by key: the stall timer's warnings ("breaking", "shaking").
class LocalizationManager : public LocalizationManagerBase<LocalizationManager> {
public:
    static constexpr std::string_view TableName = "Localizables";
};

}  // namespace Kestrane::Localization

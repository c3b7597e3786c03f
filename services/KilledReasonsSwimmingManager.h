#pragma once

#include <string_view>

#include "services/LocalizationBase.h"

namespace Kestrane::Localization {

/// Reserved for the reason texts of a fall into water; it loads no table.
class KilledReasonsSwimmingManager : public LocalizationManagerBase<KilledReasonsSwimmingManager> {
public:
    static constexpr std::string_view TableName = "";
};

}  // namespace Kestrane::Localization

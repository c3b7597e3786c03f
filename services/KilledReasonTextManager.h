#pragma once

#include <string_view>

#include "services/LocalizationBase.h"

namespace Kestrane::Localization {

/// Reserved for the end screen's reason texts; it loads no table.
class KilledReasonTextManager : public LocalizationManagerBase<KilledReasonTextManager> {
public:
    static constexpr std::string_view TableName = "";
};

}  // namespace Kestrane::Localization

#pragma once

#include <string_view>

#include "services/LocalizationBase.h"

namespace Kestrane::Localization {

/// A random exclamation that announces a finished trick.
class AccidentalInformationManager : public LocalizationManagerBase<AccidentalInformationManager> {
public:
    static constexpr std::string_view TableName = "AccidentInformations";
};

}  // namespace Kestrane::Localization

#pragma once

#include <string_view>

#include "services/LocalizationBase.h"

namespace Kestrane::Localization {

/// The display names of the hand-placed routes (the empty key).
class TrackNamesManager : public LocalizationManagerBase<TrackNamesManager> {
public:
    static constexpr std::string_view TableName = "TrackNames";
};

}  // namespace Kestrane::Localization

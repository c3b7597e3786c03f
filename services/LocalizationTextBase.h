#pragma once

#include "engine/core/Component.h"

namespace Kestrane::Localization {

/// The base of the localized screen texts; their binding to table entries is scene data.
class LocalizationTextBase : public Engine::Component {};

}  // namespace Kestrane::Localization

#pragma once

#include "services/LocalizationTextBase.h"

/// A localized screen text whose entry is bound in the scene; it needs no code of its own.
class LocalizationText : public Kestrane::Localization::LocalizationTextBase {};

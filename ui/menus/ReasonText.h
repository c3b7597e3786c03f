#pragma once

#include "engine/core/Component.h"

namespace Kestrane::UI {

/// The label that says why the run ended: the statistics' reason key, shown through the
/// localized string on its object (the table "KilledReasons"), or as it is without one. Shown at
/// the moment of death (the death overlay), a run that has no reason yet is a wreck.
class ReasonText : public Engine::Component {
public:
    void Start() override;
};

}  // namespace Kestrane::UI

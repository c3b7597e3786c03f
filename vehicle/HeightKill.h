#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// The vehicle's safety net: once its object is more than HeightLimit metres above or below height
/// 0 during a run, it asks for the vehicle's death (BodyPartKillMessage ForceKill), once per vehicle.
/// A car that falls off the land or is thrown out of the play band then ends its run instead of
/// falling or flying for ever.
class HeightKill : public Engine::Component {
public:
    float HeightLimit = 20;    // metres from height 0, up or down
    bool sentMessage = false;  // the death request went out

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<HeightKill> f) { f("HeightLimit", &HeightKill::HeightLimit); }

    void Update() override;
};

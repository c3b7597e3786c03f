#pragma once

#include <optional>

#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "ui/tricks/TrickTextBase.h"

namespace Kestrane::Terrain {

/// The volume under a ramp that spans the road: anything leaving it pays "Going under" (1 point)
/// once; further exits within Threshold seconds only stretch the quiet period.
class RampUnderCollider : public TrickTextBase {
public:
    float Threshold = 3;

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<RampUnderCollider> f) {
        TrickTextBase::Fields(f);
        f("Threshold", &RampUnderCollider::Threshold);
    }

    using TrickTextBase::AddScore;
    Engine::Routine AddScore(int value) override;

    void Start() override { triggerRoutine.reset(); }
    void OnTriggerExit(Engine::Collider& other) override;

private:
    Engine::Routine QuietPeriod();

    std::optional<Engine::RoutineHandle> triggerRoutine;
};

}  // namespace Kestrane::Terrain

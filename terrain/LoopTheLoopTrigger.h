#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "game/Common.h"

namespace Kestrane::Terrain {

/// One of a loop's two sensors: anything entering it announces the sensor's kind
/// (LoopTheLoopTriggerMessage), at most once in 0.8 s.
class LoopTheLoopTrigger : public Engine::Component {
public:
    Common::RampLoopType TriggerType = Common::RampLoopType::None;

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<LoopTheLoopTrigger> f) {
        f("TriggerType", &LoopTheLoopTrigger::TriggerType);
    }

    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Routine Rest();

    bool canSend = true;
};

}  // namespace Kestrane::Terrain

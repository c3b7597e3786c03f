#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/Messages.h"
#include "game/Subscription.h"

/// Decides that a loop was driven: its two sensors fired within a second of each other, in either
/// order. Then it announces LoopComplete.
class LoopTheLoopModel : public Engine::Component {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;

    void handleGameMessage(const LoopTheLoopTriggerMessage& message);
    Engine::Routine CancelLoop();

    void Start() override;

private:
    Kestrane::Subscription token;
    bool loopEnter = false;
    std::optional<Engine::RoutineHandle> loopRoutine;
};

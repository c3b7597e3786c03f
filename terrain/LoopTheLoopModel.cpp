/*
 * Pairs sensor messages with one flag: the first raises it and starts a one-second timer, the
 * second lowers it and announces the loop.
 */
#include "terrain/LoopTheLoopModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameHub.h"

using Kestrane::Common::RampLoopType;

void LoopTheLoopModel::Start() {
    token.Subscribe<LoopTheLoopTriggerMessage>(this);
}

void LoopTheLoopModel::handleGameMessage(const LoopTheLoopTriggerMessage& message) {
    // Its own LoopComplete comes back here too.
    if (message.Content != RampLoopType::LoopStartEnter && message.Content != RampLoopType::LoopEndEnter)
        return;
    // The old timer must not outlive its pair: with sensors at 0, 0.5 and 0.9 s, it would end the
    // third one's wait at 1 s.
    if (loopRoutine) StopCoroutine(*loopRoutine);
    loopRoutine.reset();
    if (loopEnter) {
        loopEnter = false;
        Kestrane::Publish<LoopTheLoopTriggerMessage>(*this, RampLoopType::LoopComplete);
    } else {
        loopEnter = true;
        loopRoutine = StartCoroutine(CancelLoop());
    }
}

Engine::Routine LoopTheLoopModel::CancelLoop() {
    co_await Engine::WaitForSeconds{1};
    loopEnter = false;
}

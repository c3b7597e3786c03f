/*
 * Publishes on entry, then ignores further entries until a rest of 0.8 s has passed, so colliders
 * entering together send one message.
 */
#include "terrain/LoopTheLoopTrigger.h"

#include "game/GameHub.h"
#include "game/Messages.h"

namespace Kestrane::Terrain {

void LoopTheLoopTrigger::OnTriggerEnter(Engine::Collider&) {
    if (!canSend) return;
    Publish<LoopTheLoopTriggerMessage>(*this, TriggerType);
    canSend = false;
    StartCoroutine(Rest());
}

Engine::Routine LoopTheLoopTrigger::Rest() {
    co_await Engine::WaitForSeconds{0.8};
    canSend = true;
}

}  // namespace Kestrane::Terrain

/*
 * Start hands the wait to a coroutine, so no per-frame update is needed.
 */
#include "vehicle/CarPuffDelay.h"

#include "engine/core/Runtime.h"

void CarPuffDelay::Start() {
    StartCoroutine(Remove());
}

Engine::Routine CarPuffDelay::Remove() {
    co_await Engine::WaitForSeconds{DelayTime};
    runtime().Destroy(&gameObject());
}

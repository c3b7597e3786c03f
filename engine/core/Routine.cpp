/*
 * Passes coroutine frames on so that each has one owner: a Routine destroys its frame unless
 * Release or a move has emptied it first.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"

namespace Engine {

SuspendAlways Routine::promise_type::await_transform(Routine&& child) {
    // The child is only parked here; RoutineScheduler::ArmWait launches it once this routine has
    // suspended.
    pendingChild = child.Release();
    return Request({WaitRequest::Kind::Routine});
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

bool RoutineHandle::IsRunning() const {
    auto state = _state.lock();
    return state && !state->Finished();
}

}  // namespace Engine

/*
 * Runs routines from wait to wait: Start launches one, Step resumes it, ArmWait records what it
 * waits for and when it suspended, and ResumeReady, called at three moments of the frame, steps
 * those whose wait is over. A RoutineState owns its coroutine frame and destroys it along with
 * itself. Stopping only sets a flag; Prune then drops finished states that are not on the call
 * stack.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

/// Room made ahead, with the first routine: for more routines at once than a drive runs, and a few
/// blocks of every size for their frames and states.
constexpr size_t RoutinesAhead = 512;
constexpr size_t RoutineBlocksAhead = 4;

}  // namespace

RoutineState::~RoutineState() {
    // Needed after a normal end too, because final_suspend keeps the frame; for a routine stopped
    // at a wait this also destroys its living locals.
    if (handle) handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto state = Launch(owner.shared_from_this(), routine.Release());
    return RoutineHandle(state);
}

void RoutineScheduler::MakeRoom() {
    _routines.reserve(RoutinesAhead);
    _snapshot.reserve(RoutinesAhead);
    RoutineMemory::MakeRoom(RoutineBlocksAhead);
}

std::shared_ptr<RoutineState> RoutineScheduler::Launch(const std::shared_ptr<Component>& owner,
                                                       Routine::Handle handle) {
    if (_routines.capacity() < RoutinesAhead) MakeRoom();
    auto state = std::allocate_shared<RoutineState>(RoutineAllocator<RoutineState>());
    state->handle = handle;
    state->owner = owner;
    state->ownerKey = owner.get();
    _routines.push_back(state);
    // The state is listed before its first step, so a StopAll or StopEverything called from inside
    // the routine reaches it.
    Step(state);
    return state;
}

void RoutineScheduler::Step(const std::shared_ptr<RoutineState>& state) {
    // While this is set, Prune keeps the state and ResumeReady passes over it, so a frame on the
    // call stack is neither destroyed nor resumed again.
    state->running = true;
    state->handle.resume();
    state->running = false;
    auto& promise = state->handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(std::exchange(promise.error, nullptr));
        } catch (const std::exception& error) {
            Log::Warning(std::string("a routine stopped on an error: ") + error.what());
        } catch (...) {
            Log::Warning("a routine stopped on an unknown error");
        }
        // The promise caught the exception, so it surfaces here instead of in the frame loop. A
        // parent waiting for this routine sees it as finished and goes on.
        state->stopped = true;
    }
    if (state->Finished()) return;
    ArmWait(*state);
}

void RoutineScheduler::ArmWait(RoutineState& state) {
    auto& promise = state.handle.promise();
    state.wait = std::move(promise.request);
    promise.request = {};
    // Both counts are taken at suspension, so Ready can tell a later frame or step from the
    // present one.
    state.suspendedFrame = _time.FrameCount();
    state.suspendedFixedStep = _time.FixedStepCount();
    state.suspendedAtEndOfFrame = false;
    switch (state.wait.kind) {
        case WaitRequest::Kind::GameSeconds:
            state.deadline = _time.TimeAsDouble() + state.wait.seconds;
            break;
        case WaitRequest::Kind::RealSeconds:
            state.deadline = _time.RealtimeAsDouble() + state.wait.seconds;
            break;
        case WaitRequest::Kind::Routine: {
            auto owner = state.owner.lock();
            Routine::Handle child = std::exchange(promise.pendingChild, nullptr);
            // The child runs to its first wait right here and may already be finished; the parent
            // still resumes no earlier than the next frame's update phase.
            if (owner && child) state.child = Launch(owner, child);
            break;
        }
        default:
            break;
    }
}

bool RoutineScheduler::Ready(const RoutineState& state, Phase phase) const {
    using Kind = WaitRequest::Kind;
    const bool laterFrame = _time.FrameCount() > state.suspendedFrame;
    switch (state.wait.kind) {
        case Kind::FixedStep:
            // FixedUpdate runs after the count goes up, so a routine suspending there in step 5
            // records 5, is passed over at the end of step 5 and resumes after step 6.
            return phase == Phase::FixedStep && _time.FixedStepCount() > state.suspendedFixedStep;
        case Kind::EndOfFrame:
            // A routine that suspended earlier in this frame may resume at its end; one already
            // resumed at the end of this frame must wait for a later one.
            return phase == Phase::EndOfFrame && (laterFrame || !state.suspendedAtEndOfFrame);
        default:
            break;
    }
    if (phase != Phase::Update || !laterFrame) return false;
    switch (state.wait.kind) {
        case Kind::NextFrame:
            return true;
        case Kind::GameSeconds:
            // A wait of 0.1 s begun at 2.0 has its deadline at 2.1: with updates at 2.08 and 2.11
            // it resumes at 2.11. A wait of zero still takes until the next frame.
            return _time.TimeAsDouble() >= state.deadline;
        case Kind::RealSeconds:
            return _time.RealtimeAsDouble() >= state.deadline;
        case Kind::Until:
            return !state.wait.condition || state.wait.condition();
        case Kind::Routine:
            return !state.child || state.child->Finished();
        default:
            return false;
    }
}

void RoutineScheduler::ResumeReady(Phase phase) {
    // Routines started while resuming wait for a later moment, so walk a snapshot (its storage
    // kept from moment to moment, unless a resumed routine resumes others).
    std::vector<std::shared_ptr<RoutineState>> nested;
    // A nested call must not overwrite the vector the outer call is walking, so it uses its own.
    std::vector<std::shared_ptr<RoutineState>>& snapshot = _resuming ? nested : _snapshot;
    _resuming = true;
    snapshot.assign(_routines.begin(), _routines.end());
    for (auto& state : snapshot) {
        if (state->Finished() || state->running) continue;
        // The owner is held weakly, so its end is noticed here, before its routine could run
        // again.
        if (state->owner.expired() || state->owner.lock()->IsDestroyed()) {
            state->stopped = true;
            continue;
        }
        if (!Ready(*state, phase)) continue;
        state->child.reset();
        Step(state);
        // Set after Step, because ArmWait has just reset it for the new wait.
        if (!state->Finished() && phase == Phase::EndOfFrame) state->suspendedAtEndOfFrame = true;
    }
    if (&snapshot == &_snapshot) _resuming = false;
    snapshot.clear();
    Prune();
}

void RoutineScheduler::ResumeAfterUpdate() {
    ResumeReady(Phase::Update);
}
void RoutineScheduler::ResumeAfterFixedStep() {
    ResumeReady(Phase::FixedStep);
}
void RoutineScheduler::ResumeAtEndOfFrame() {
    ResumeReady(Phase::EndOfFrame);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto state = handle.State().lock()) state->stopped = true;
    Prune();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& state : _routines) {
        if (state->ownerKey == &owner) state->stopped = true;
    }
    Prune();
}

void RoutineScheduler::StopEverything() {
    for (auto& state : _routines) state->stopped = true;
    Prune();
}

void RoutineScheduler::Prune() {
    // A routine that stops itself is still on the call stack: its frame goes on the next prune.
    std::erase_if(_routines, [](const std::shared_ptr<RoutineState>& state) {
        // Erasing may drop the last reference and destroy the frame, hence the test for running.
        return state->Finished() && !state->running;
    });
}

}  // namespace Engine

#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/RoutineMemory.h"

namespace Engine {

class Component;
struct RoutineState;

/// What a suspended routine waits for. Built by the awaitables below.
struct WaitRequest {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, FixedStep, EndOfFrame, Until, Routine };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;
};

class Routine;

/// co_await NextFrame{}: resume in the next frame, after the frame updates.
struct NextFrame {};
/// co_await WaitForSeconds{s}: s seconds of game time (the time scale applies; a pause holds it).
struct WaitForSeconds {
    double seconds;
};
/// co_await WaitForSecondsRealtime{s}: s seconds of real time (runs on during a pause).
struct WaitForSecondsRealtime {
    double seconds;
};
/// co_await WaitForFixedUpdate{}: resume right after the next physics step.
struct WaitForFixedUpdate {};
/// co_await WaitForEndOfFrame{}: resume after this frame has been rendered.
struct WaitForEndOfFrame {};
/// co_await WaitUntil{f}: resume on the first frame after the updates where f() is true.
struct WaitUntil {
    std::function<bool()> condition;
};
/// co_await WaitWhile{f}: resume on the first frame after the updates where f() is false.
struct WaitWhile {
    std::function<bool()> condition;
};

/// A routine: a coroutine owned by the component that starts it. It does nothing until started
/// with Component::StartCoroutine, which runs it at once up to its first wait. It stops when it
/// returns, when stopped, and when its object is deactivated or destroyed.
/// co_await another Routine to start it on the same component and wait until it has finished.
class Routine {
public:
    struct promise_type {
        WaitRequest request;
        CoroutineHandle<promise_type> pendingChild;  // a routine awaited by this one, not yet started
        std::exception_ptr error;

        // Frames come from the routines' own pool: starting one in a frame takes no new memory.
        static void* operator new(std::size_t size) { return RoutineMemory::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineMemory::Free(frame, size);
        }

        Routine get_return_object() { return Routine(CoroutineHandle<promise_type>::from_promise(*this)); }
        SuspendAlways initial_suspend() noexcept { return {}; }
        SuspendAlways final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        SuspendAlways await_transform(NextFrame) { return Request({WaitRequest::Kind::NextFrame}); }
        SuspendAlways await_transform(WaitForSeconds w) {
            return Request({WaitRequest::Kind::GameSeconds, w.seconds});
        }
        SuspendAlways await_transform(WaitForSecondsRealtime w) {
            return Request({WaitRequest::Kind::RealSeconds, w.seconds});
        }
        SuspendAlways await_transform(WaitForFixedUpdate) { return Request({WaitRequest::Kind::FixedStep}); }
        SuspendAlways await_transform(WaitForEndOfFrame) { return Request({WaitRequest::Kind::EndOfFrame}); }
        SuspendAlways await_transform(WaitUntil w) {
            return Request({WaitRequest::Kind::Until, 0, std::move(w.condition)});
        }
        SuspendAlways await_transform(WaitWhile w) {
            auto condition = std::move(w.condition);
            return Request({WaitRequest::Kind::Until, 0, [condition] { return !condition(); }});
        }
        SuspendAlways await_transform(Routine&& child);

    private:
        SuspendAlways Request(WaitRequest wait) {
            request = std::move(wait);
            return {};
        }
    };

    using Handle = CoroutineHandle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// True for a routine that was made (an empty Routine is "no routine").
    bool Valid() const { return static_cast<bool>(_handle); }
    /// Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(_handle, nullptr); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

/// Identifies a started routine, for stopping it or asking whether it still runs. Never keeps
/// the routine alive.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}
    bool IsRunning() const;
    const std::weak_ptr<RoutineState>& State() const { return _state; }

private:
    std::weak_ptr<RoutineState> _state;
};

}  // namespace Engine

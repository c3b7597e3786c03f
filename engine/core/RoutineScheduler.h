#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace Engine {

class Time;

/// One started routine.
struct RoutineState {
    Routine::Handle handle;
    std::weak_ptr<Component> owner;
    const Component* ownerKey = nullptr;  // identity of the owner, valid to compare even once it is gone
    WaitRequest wait;
    double deadline = 0;
    int64_t suspendedFrame = 0;
    int64_t suspendedFixedStep = 0;
    bool suspendedAtEndOfFrame = false;
    std::shared_ptr<RoutineState> child;  // the routine this one waits for
    bool running = false;
    bool stopped = false;

    ~RoutineState();
    bool Finished() const { return stopped || !handle || handle.done(); }
};

/// Resumes routines at the frame loop's moments. All routines run on the main thread.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine at once up to its first wait; returns its handle (empty if it ended at once).
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& owner);
    void StopEverything();

    /// After the frame updates: next-frame, game-time, real-time, condition and routine waits.
    void ResumeAfterUpdate();
    /// After each physics step.
    void ResumeAfterFixedStep();
    /// After rendering.
    void ResumeAtEndOfFrame();

    size_t Count() const { return _routines.size(); }
    /// Makes room for routines ahead: the list of routines, and a few free blocks of every size for
    /// their frames and states (topped up again, so that those a scene change used up are back before
    /// a steady frame starts more routines at once than ever before).
    void MakeRoom();

private:
    enum class Phase { Update, FixedStep, EndOfFrame };
    std::shared_ptr<RoutineState> Launch(const std::shared_ptr<Component>& owner, Routine::Handle handle);
    void Step(const std::shared_ptr<RoutineState>& state);
    void ArmWait(RoutineState& state);
    bool Ready(const RoutineState& state, Phase phase) const;
    void ResumeReady(Phase phase);
    void Prune();

    const Time& _time;
    std::vector<std::shared_ptr<RoutineState>> _routines;
    std::vector<std::shared_ptr<RoutineState>> _snapshot;  // the routines being resumed
    bool _resuming = false;
};

}  // namespace Engine

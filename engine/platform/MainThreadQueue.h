#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

/// Actions handed over from any thread to run on the main thread, in the order they were posted.
/// A platform service's worker thread posts its completion here; the platform runs the queue once
/// a frame, at the start of the frame.
class MainThreadQueue {
public:
    /// Any thread.
    void Post(std::function<void()> action);
    /// Main thread: runs the actions posted so far; those posted while they run wait for the next call.
    void RunPending();
    bool Empty() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _actions;
};

}  // namespace Engine

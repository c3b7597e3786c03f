/*
 * Collects actions under a mutex and runs them in batches outside it.
 */
#include "engine/platform/MainThreadQueue.h"

#include <utility>

namespace Engine {

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(_mutex);
    _actions.push_back(std::move(action));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(_mutex);
        // Taking the whole list lets actions run without the lock held, so one may call Post
        // without deadlocking.
        due.swap(_actions);
    }
    for (auto& action : due) action();
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(_mutex);
    return _actions.empty();
}

}  // namespace Engine

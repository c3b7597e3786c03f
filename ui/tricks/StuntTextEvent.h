#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Kestrane::UI::Tricks {

/// An event without arguments: its listeners are called in the order they were added, each time
/// it is raised. Listeners stay until the event goes.
class StuntTextEvent {
public:
    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    /// Calls a snapshot of the listeners, so one that adds another does not see it called now.
    void Invoke() const {
        auto listeners = _listeners;
        for (auto& listener : listeners) listener();
    }
    size_t ListenerCount() const { return _listeners.size(); }

private:
    std::vector<std::function<void()>> _listeners;
};

}  // namespace Kestrane::UI::Tricks

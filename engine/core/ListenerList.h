#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

/// An ordered list of listeners (a component event, a multicast callback). Invoke calls them in the
/// order they were added, as the list stood when it began: a listener added during a call is first
/// called next time, one removed during a call is not called later in it. It walks the list itself
/// (kept in the order of the ids), so an invoke allocates nothing.
template <class... Args>
class ListenerList {
public:
    using Id = uint64_t;
    using Listener = std::function<void(Args...)>;

    /// Returns the id that removes this listener again.
    Id AddListener(Listener listener) {
        _listeners.push_back({++_lastId, std::make_shared<Listener>(std::move(listener))});
        return _lastId;
    }
    /// False when no listener has this id.
    bool RemoveListener(Id id) {
        return std::erase_if(_listeners, [id](const Entry& entry) { return entry.id == id; }) > 0;
    }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t ListenerCount() const { return _listeners.size(); }
    bool HasListener(Id id) const {
        for (const Entry& entry : _listeners) {
            if (entry.id == id) return true;
        }
        return false;
    }

    void Invoke(Args... args) const {
        const Id newest = _lastId;
        Id called = 0;
        while (true) {
            // Found anew each time: a listener may add or remove listeners.
            auto next = std::upper_bound(_listeners.begin(), _listeners.end(), called,
                                         [](Id id, const Entry& entry) { return id < entry.id; });
            if (next == _listeners.end() || next->id > newest) return;
            called = next->id;
            const std::shared_ptr<Listener> call = next->call;  // alive while it runs, removed or not
            (*call)(args...);
        }
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Listener> call;
    };
    std::vector<Entry> _listeners;
    Id _lastId = 0;
};

}  // namespace Engine

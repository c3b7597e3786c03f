#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

/// An ordered list of listeners (a component event, a multicast callback). Invoke calls them in the
/// order they were added, over a snapshot: a listener added during a call is first called next
/// time, one removed during a call is not called later in it.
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
        auto snapshot = _listeners;
        for (const Entry& entry : snapshot) {
            if (HasListener(entry.id)) (*entry.call)(args...);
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

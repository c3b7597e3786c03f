#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Kestrane::Terrain {

/// An ordered list of listeners (the track's component events): each listener is added under an
/// owner key, so the owner can take its own listener off again. Invoking calls a snapshot of the
/// list, so a listener may add or remove listeners while it runs.
template <class... Args>
class TrackEvent {
public:
    void Add(const void* owner, std::function<void(Args...)> listener) {
        _listeners.emplace_back(owner, std::move(listener));
    }
    /// Removes the owner's most recently added listener, as removing a delegate does.
    void Remove(const void* owner) {
        auto found = std::find_if(_listeners.rbegin(), _listeners.rend(),
                                  [owner](const auto& entry) { return entry.first == owner; });
        if (found != _listeners.rend()) _listeners.erase(std::next(found).base());
    }
    bool IsSet() const { return !_listeners.empty(); }
    void Invoke(Args... args) const {
        auto snapshot = _listeners;
        for (auto& [owner, listener] : snapshot) listener(args...);
    }

private:
    std::vector<std::pair<const void*, std::function<void(Args...)>>> _listeners;
};

}  // namespace Kestrane::Terrain

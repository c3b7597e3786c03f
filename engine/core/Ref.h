#pragma once

#include <memory>

namespace Engine {

/// A weak handle to a scene object or component. It never keeps its target alive and reads as
/// absent once the target has been destroyed (even while the engine still holds it for the rest of
/// the frame), so a reference to a destroyed object never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& target) : _target(target) {}
    // clang-format 14 runs a constrained constructor into its requires clause.
    // clang-format off
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : _target(other.Weak()) {}
    // clang-format on
    /// From a raw pointer to an engine-owned object (objects and components are always shared).
    explicit Ref(T* target) {
        if (target) _target = std::static_pointer_cast<T>(target->shared_from_this());
    }

    /// The target, or null when absent or destroyed.
    T* Get() const {
        T* target = _target.lock().get();
        return target && !target->IsDestroyed() ? target : nullptr;
    }
    std::shared_ptr<T> Lock() const {
        auto target = _target.lock();
        return target && !target->IsDestroyed() ? target : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { _target.reset(); }
    const std::weak_ptr<T>& Weak() const { return _target; }

private:
    std::weak_ptr<T> _target;
};

}  // namespace Engine

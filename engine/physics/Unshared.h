#pragma once

namespace Engine::detail {

/// A pointer to run-time state that a copy of its owner must not share: copies start empty. Lets
/// components that link to physics state keep their default copy constructor (templates are copied).
template <class T>
class Unshared {
public:
    Unshared() = default;
    Unshared(const Unshared&) {}
    Unshared& operator=(const Unshared&) { return *this; }

    T* Get() const { return _pointer; }
    void Set(T* pointer) { _pointer = pointer; }
    T* operator->() const { return _pointer; }
    explicit operator bool() const { return _pointer != nullptr; }

private:
    T* _pointer = nullptr;
};

}  // namespace Engine::detail

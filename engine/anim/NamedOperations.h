#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/GameObject.h"

namespace Engine {

/// The operations that data may call by name: clip events ("OnAnimationFinished") and the calls a
/// canvas button makes when clicked ("PauseButton"). "Component type + operation name -> call",
/// since C++ has no reflection. A call goes to every component of the receiving object that has an
/// operation of that name, as the engine's animation events always did; a registration for a base
/// class serves its derived classes too, and the registration for the exact type wins over it.
/// The call's parameters travel in an AnimationEvent (a button call fills only the name).
class NamedOperations {
public:
    template <class T>
    void Register(std::string name, std::function<void(T&)> call) {
        Register<T>(std::move(name), [call](T& component, const AnimationEvent&) { call(component); });
    }
    template <class T>
    void Register(std::string name, std::function<void(T&, const AnimationEvent&)> call) {
        _byName[std::move(name)].push_back(
            {typeid(T), [call](Component& component, const AnimationEvent& event) {
                 T* typed = component.As<T>();
                 if (typed) call(*typed, event);
                 return typed != nullptr;
             }});
    }

    /// Calls the event's operation on each component of `receiver` that has it; returns how many did.
    int Invoke(GameObject& receiver, const AnimationEvent& event) const;

private:
    struct Entry {
        std::type_index type;
        std::function<bool(Component&, const AnimationEvent&)> call;  // false when the type does not fit
    };
    std::unordered_map<std::string, std::vector<Entry>> _byName;
    // The receivers' component lists as each invoke began, one per invoke in progress (an
    // operation may fire another event); kept, so that an invoke allocates nothing. A deque: a
    // nested invoke's list must not move the outer one's.
    mutable std::deque<std::vector<std::shared_ptr<Component>>> _snapshots;
    mutable size_t _depth = 0;
};

}  // namespace Engine

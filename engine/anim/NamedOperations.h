#pragma once

#include <functional>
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
};

}  // namespace Engine

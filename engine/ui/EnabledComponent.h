#pragma once

// Looking up canvas components (engine/ui internals only).

#include "engine/core/GameObject.h"

namespace Engine::UI {

/// The object's first component of type T that is enabled and not destroyed, or null.
template <class T>
T* EnabledComponent(const GameObject& object) {
    for (auto& component : object.Components()) {
        if (auto* typed = component->template As<T>(); typed && typed->Enabled() && !typed->IsDestroyed())
            return typed;
    }
    return nullptr;
}

}  // namespace Engine::UI

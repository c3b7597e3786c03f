#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Engine {

/// Writes one sampled value of a clip curve into one object or one component. It holds its target
/// weakly and checks it on every call: a destroyed one is skipped. The write is a plain function
/// given what the property's registration keeps for it (the setter code registered, a member, an
/// axis), so that binding a clip and writing its curves allocate nothing.
class PropertySetter {
public:
    /// `how` is what the registration keeps for the write; null when the write needs nothing.
    using ObjectWrite = void (*)(const void* how, GameObject& target, float value);
    using ComponentWrite = void (*)(const void* how, Component& target, float value);

    PropertySetter() = default;
    PropertySetter(GameObject& target, ObjectWrite write, std::shared_ptr<const void> how = nullptr);
    PropertySetter(Component& target, ComponentWrite write, std::shared_ptr<const void> how = nullptr);

    explicit operator bool() const { return _objectWrite || _componentWrite; }
    void operator()(float value) const;

private:
    Ref<GameObject> _object;
    Ref<Component> _component;
    ObjectWrite _objectWrite = nullptr;
    ComponentWrite _componentWrite = nullptr;
    std::shared_ptr<const void> _how;
};

}  // namespace Engine

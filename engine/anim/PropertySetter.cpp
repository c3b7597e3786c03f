/*
 * Pairs a weak target, either an object or a component, with the matching write function. The
 * function that is set decides which target is looked up; a default-built setter has neither, so
 * calling it does nothing.
 */
#include "engine/anim/PropertySetter.h"

namespace Engine {

PropertySetter::PropertySetter(GameObject& target, ObjectWrite write, std::shared_ptr<const void> how)
    : _object(&target), _objectWrite(write), _how(std::move(how)) {}

PropertySetter::PropertySetter(Component& target, ComponentWrite write, std::shared_ptr<const void> how)
    : _component(&target), _componentWrite(write), _how(std::move(how)) {}

void PropertySetter::operator()(float value) const {
    if (_objectWrite) {
        if (GameObject* live = _object.Get()) _objectWrite(_how.get(), *live, value);
    } else if (_componentWrite) {
        if (Component* live = _component.Get()) _componentWrite(_how.get(), *live, value);
    }
}

}  // namespace Engine

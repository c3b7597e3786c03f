/*
 * Passes a component's requests on to its object and runtime; transform() and runtime() follow the
 * object pointer unchecked, so they need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Engine {

Transform& Component::transform() const {
    return _gameObject->transform();
}

Runtime& Component::runtime() const {
    return _gameObject->runtime();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Outside a scene only the flag changes, which lets ComponentRegistry::Clone set it on a copy
    // that has no object yet.
    if (_gameObject && _gameObject->InScene() && !_destroyed) runtime().RefreshComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _live;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // An inactive object cannot start routines: nothing would ever resume them while it sleeps.
    if (!_gameObject || !_gameObject->InScene() || !_gameObject->ActiveInHierarchy() || _destroyed) return {};
    return runtime().Routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& routine) {
    // Without an object there is no runtime to reach, so the call does nothing.
    if (_gameObject) runtime().Routines().Stop(routine);
}

void Component::StopAllCoroutines() {
    if (_gameObject) runtime().Routines().StopAll(*this);
}

}  // namespace Engine

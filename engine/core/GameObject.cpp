/*
 * Keeps an object's name, active flag, components and parent link in step with the runtime.
 * Changes are stored first and reported afterwards, and activation is refreshed only for objects
 * that are in the scene and not destroyed.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"

namespace Engine {

// _transform is built before _components and _name, so its constructor may not read them through
// the reference.
GameObject::GameObject(Runtime& runtime, std::string name, bool isTemplate)
    : _runtime(&runtime), _transform(*this), _name(std::move(name)), _isTemplate(isTemplate) {}

GameObject::~GameObject() {
    // The owner destroys whole trees; make sure no child keeps pointing back here.
    for (Transform* child : _transform._children) {
        child->_parent = nullptr;
        child->ForgetWorld();
    }
    _transform.DetachFromParent();
}

void GameObject::SetName(std::string name) {
    _name = std::move(name);
    // What was found by path (an animation's bound curves) may be another object now.
    if (_inScene) _runtime->HierarchyChanged();
}

// One inactive ancestor is enough to make this false.
bool GameObject::ActiveInHierarchy() const {
    for (const Transform* node = &_transform; node; node = node->Parent()) {
        if (!node->gameObject()._activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    if (_inScene && !_destroyed) _runtime->RefreshActivation(*this);
}

Component* GameObject::AddComponent(std::shared_ptr<Component> component) {
    Component* added = component.get();
    // Owner and type are set before the component joins the list, so OnComponentAdded gets it with
    // both in place.
    added->_gameObject = this;
    added->_type = &_runtime->Components().FindOrDescribe(typeid(*added));
    added->_casts = &added->_type->casts;
    _components.push_back(std::move(component));
    if (_inScene && !_destroyed) _runtime->OnComponentAdded(*added);
    return added;
}

void GameObject::OnParentChanged() {
    _runtime->HierarchyChanged();
    if (_inScene && !_destroyed) _runtime->RefreshActivation(*this);
}

}  // namespace Engine

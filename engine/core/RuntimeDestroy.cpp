/*
 * Takes objects and components out of play, either at once or queued until FlushDestroyed. Both
 * routes end in the same two steps: DestroyComponentNow runs the closing callbacks and sets the
 * destroyed flag, then the Forget methods sweep flagged entries from the lists. The flag must be
 * set before the sweep, since it is all the sweep looks at. While a call moment is running, swept
 * items move to the buried lists instead of losing their last owner.
 */
#include "engine/core/Runtime.h"

// How objects and components leave the scene: marked in a frame, destroyed at its end (or at once),
// their calls and lists forgotten.

namespace Engine {
namespace {

/// Visits an object and all its descendants, parents before children.
template <class Visit>
void ForEachInTree(GameObject& root, const Visit& visit) {
    visit(root);
    // Children may be re-parented by the visit: walk a copy.
    auto children = root.transform().Children();
    for (Transform* child : children) ForEachInTree(child->gameObject(), visit);
}

}  // namespace

void Runtime::Destroy(GameObject* object) {
    if (object && object->_inScene && !object->_destroyed) _pendingObjectDestroys.emplace_back(object);
}

void Runtime::Destroy(Component* component) {
    if (component && !component->_destroyed) _pendingComponentDestroys.emplace_back(component);
}

void Runtime::DestroyImmediate(GameObject* object) {
    if (object && object->_inScene && !object->_destroyed) DestroyNow(*object);
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
    if (object) object->transform().Root().gameObject()._keepAlive = true;
}

void Runtime::DestroyComponentNow(Component& component) {
    // Makes a second request harmless, so the callbacks run once even if a component was queued
    // and its object is destroyed too.
    if (component._destroyed) return;
    if (component._live) {
        SetLive(component, false);
        component.OnDisable();
    }
    if (component._awoken) component.OnDestroy();
    component._destroyed = true;
    _routines.StopAll(component);
}

void Runtime::DestroyNow(GameObject& object) {
    std::vector<GameObject*> tree;
    ForEachInTree(object, [&tree](GameObject& node) { tree.push_back(&node); });
    for (GameObject* node : tree) {
        // The copy holds shared ownership, so OnDisable or OnDestroy may change the object's own
        // list during the walk.
        auto components = node->_components;
        for (auto& component : components) DestroyComponentNow(*component);
    }
    // A second pass, so every component in the tree has had OnDestroy before a system hears of any
    // of its objects.
    for (GameObject* node : tree) {
        for (RuntimeSystem* system : _systems) system->OnDestroyed(*node);
        node->_destroyed = true;
    }
    object.transform().SetParent(nullptr, true);
    ForgetDestroyedComponents();
    ForgetDestroyedObjects();
}

void Runtime::ForgetDestroyedComponents() {
    ++_sceneChanges;
    auto destroyed = [](const Component* component) { return component->_destroyed; };
    std::erase_if(_fixedUpdates, destroyed);
    std::erase_if(_updates, destroyed);
    std::erase_if(_lateUpdates, destroyed);
    std::erase_if(_unstarted, destroyed);
    // Buries the owner before the erase below drops it.
    for (auto& component : _live) {
        if (component->_destroyed && _callDepth > 0) _buriedComponents.push_back(component);
    }
    std::erase_if(_live, [](const std::shared_ptr<Component>& component) { return component->_destroyed; });
}

void Runtime::ForgetDestroyedObjects() {
    for (auto& object : _objects) {
        if (object->_destroyed && _callDepth > 0) _buriedObjects.push_back(object);
    }
    std::erase_if(_objects, [](const std::shared_ptr<GameObject>& node) { return node->_destroyed; });
}

void Runtime::FlushDestroyed() {
    // Moving the queue out lets callbacks call Destroy during the loop. A component queued then
    // waits for the next flush, but an object queued by a component's callback still goes in this
    // one, as its queue is taken later.
    auto components = std::move(_pendingComponentDestroys);
    _pendingComponentDestroys.clear();
    for (auto& ref : components) {
        if (Component* component = ref.Get()) {
            DestroyComponentNow(*component);
            std::erase_if(component->gameObject()._components,
                          [component](const std::shared_ptr<Component>& c) { return c.get() == component; });
        }
    }
    if (!components.empty()) ForgetDestroyedComponents();
    auto objects = std::move(_pendingObjectDestroys);
    _pendingObjectDestroys.clear();
    for (auto& ref : objects) {
        if (GameObject* object = ref.Get()) DestroyNow(*object);
    }
}

}  // namespace Engine

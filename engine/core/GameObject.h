#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

class Runtime;

/// A scene object: name, tag, layer, active flag, static flag, its transform and its ordered
/// components. Objects are owned by the runtime (live scene or template library) and handed out
/// as plain pointers for the current frame or as Ref<GameObject> to keep.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Runtime& runtime, std::string name, bool isTemplate);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name);
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    bool IsStatic() const { return _isStatic; }
    void SetStatic(bool isStatic) { _isStatic = isStatic; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    /// Activating runs Awake/OnEnable where due; deactivating runs OnDisable and stops the
    /// routines of every component below.
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Runtime& runtime() const { return *_runtime; }
    /// Template objects live in the template library: they are copied, never run.
    bool IsTemplate() const { return _isTemplate; }
    bool IsDestroyed() const { return _destroyed; }
    /// Part of the live scene (call moments run), as opposed to a template or a copy being built.
    bool InScene() const { return _inScene; }

    /// Adds a component; on a live active object its Awake and OnEnable run at once.
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(std::make_shared<T>()));
    }
    Component* AddComponent(std::shared_ptr<Component> component);
    const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

    template <class T>
    T* GetComponent() const {
        for (auto& component : _components) {
            if (component->IsDestroyed()) continue;
            if (auto* match = component->template As<T>()) return match;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectComponents(found);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (Transform* child : _transform.Children()) {
            if (auto* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    /// As above, into `found` (cleared first): a caller that keeps the list allocates nothing.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const {
        found.clear();
        CollectInChildren(found, includeInactive);
    }
    /// Calls `visit` on each component of type T here and below (the active objects' unless
    /// `includeInactive`), in the order GetComponentsInChildren lists them, until it returns true;
    /// whether it did. It makes no list, for callers that look every frame.
    template <class T, class Visit>
    bool AnyComponentInChildren(bool includeInactive, const Visit& visit) const {
        if (!includeInactive && !ActiveInHierarchy()) return false;
        for (auto& component : _components) {
            if (component->IsDestroyed()) continue;
            if (T* match = component->template As<T>(); match && visit(*match)) return true;
        }
        for (Transform* child : _transform.Children()) {
            if (child->gameObject().AnyComponentInChildren<T>(includeInactive, visit)) return true;
        }
        return false;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* node = &_transform; node; node = node->Parent()) {
            if (auto* found = node->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

private:
    friend class Runtime;
    friend class Transform;
    template <class T>
    void CollectComponents(std::vector<T*>& found) const {
        for (auto& component : _components) {
            if (component->IsDestroyed()) continue;
            if (auto* match = component->template As<T>()) found.push_back(match);
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        AnyComponentInChildren<T>(includeInactive, [&found](T& match) {
            found.push_back(&match);
            return false;
        });
    }
    void OnParentChanged();

    Runtime* _runtime;
    Transform _transform;
    std::vector<std::shared_ptr<Component>> _components;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _isStatic = false;
    bool _isTemplate;
    bool _destroyed = false;
    bool _inScene = false;    // adopted by the live scene: call moments run
    bool _keepAlive = false;  // survives scene loads
};

}  // namespace Engine

#pragma once

#include <memory>

#include "engine/core/Routine.h"
#include "engine/core/TypeCasts.h"

namespace Engine {

class GameObject;
class Transform;
class Runtime;
class Collider;
struct Collision;
struct ComponentType;

/// The base of everything attached to a scene object.
///
/// Call moments, in the order the frame loop makes them (docs/architecture.md has the whole loop):
/// - Awake: once, when the object is first active in the scene (at once for a new active copy).
/// - OnEnable / OnDisable: whenever the component becomes active and enabled, or stops being so.
/// - Start: once, before the component's first physics step or frame update.
/// - FixedUpdate: once per physics step (DeltaTime reads the fixed step there), then the trigger,
///   collision and joint-break callbacks of that step.
/// - Update: once per frame; LateUpdate: once per frame after every Update and resumed routine.
/// - OnDestroy: when the object or the component is destroyed (at the end of the frame).
/// Within each moment components are called by their type's execution order, then creation order.
///
/// Components are copied when a template is instantiated: copy only configuration (the public
/// fields); run-time state starts afresh in Awake/Start. A component with listeners or run state
/// declares CopiesDeclaredFieldsOnly (engine/core/Fields.h) and its copies take its Fields() only.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component& other) : std::enable_shared_from_this<Component>(), _enabled(other._enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Runtime& runtime() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyed; }
    const ComponentType& Type() const { return *_type; }
    /// This component as a T (its class, a base or an interface), or null: dynamic_cast's answer,
    /// looked up through the component type's casts.
    template <class T>
    T* As() {
        if (!_casts) return dynamic_cast<T*>(this);
        return _casts->Cast<T>(*this);
    }
    template <class T>
    const T* As() const {
        return const_cast<Component*>(this)->As<T>();
    }
    /// Rises with every component that joins the live scene: a stable order (0 until it joins).
    uint64_t CreationOrder() const { return _serial; }

    /// Starts a routine owned by this component: it runs at once up to its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    /// A joint on this object broke under `breakForce` (newtons).
    virtual void OnJointBreak(float) {}
    /// On a template's component once its data has loaded (templates never run): a chance to
    /// prepare, off the frame, what every copy will share.
    virtual void OnTemplateLoaded() {}

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* _gameObject = nullptr;
    const ComponentType* _type = nullptr;
    TypeCasts* _casts = nullptr;  // its type's, set with _type
    uint64_t _serial = 0;         // creation order, for a stable call order
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;  // between OnEnable and OnDisable
    bool _destroyed = false;
};

}  // namespace Engine

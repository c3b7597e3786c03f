#pragma once

namespace Engine {

class Component;
class GameObject;
class Input;

/// A part of the engine that joins the frame loop (physics, animation, rendering, audio). The
/// runtime calls it at its moments; it never owns game objects.
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    /// Advances the simulation by one fixed step and makes that step's callbacks.
    virtual void FixedStep(float) {}
    /// After the physics steps, before the frame updates: turns this frame's input into events
    /// (the canvas presses its buttons here).
    virtual void HandleInput(Input&) {}
    /// After the frame updates and resumed routines, before LateUpdate.
    virtual void Animate(float) {}
    /// After LateUpdate.
    virtual void Render() {}
    /// An object is about to go (its components have had OnDestroy).
    virtual void OnDestroyed(GameObject&) {}
    /// A component comes into play (enabled on an active object, just before its OnEnable), or
    /// leaves it (disabled, deactivated or destroyed, just before its OnDisable). A system keeps
    /// its own list of the components it serves so; when it joins the runtime it hears of every
    /// component already in play.
    virtual void OnComponentEnabled(Component&) {}
    virtual void OnComponentDisabled(Component&) {}
};

}  // namespace Engine

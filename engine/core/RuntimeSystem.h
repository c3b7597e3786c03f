#pragma once

namespace Engine {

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
};

}  // namespace Engine

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/GameHub.h"

namespace Engine {
class Animation;
class Animator;
class Renderer;
}  // namespace Engine

namespace Kestrane {

namespace Vehicle {
class VehicleController;
}

/// The common base of many game components: the cached lookup of the live vehicle and the
/// removal operations that derived components override to take themselves out of the scene.
class MonoBase : public Engine::Component {
public:
    bool IsRunning() const { return running; }

    virtual void OnRemove() {}
    virtual void OnRemove(bool /*force*/) {}
    /// A routine that removes the component's object; none in the base.
    virtual Engine::Routine Remove() { return {}; }
    virtual Engine::Routine Remove(float /*delay*/) { return {}; }
    /// Fills `player` and `vehicleController` from the game manager's live vehicle. True when the
    /// vehicle has a controller; with no live vehicle both fields stay as they were.
    virtual bool FindPlayer();

    /// Publishes a message through the game's hub with this component as its sender; nothing
    /// without a game manager.
    template <class TMessage, class TContent>
    void Publish(TContent content) {
        Kestrane::Publish<TMessage>(*this, std::move(content));
    }

protected:
    bool running = false;                       // free flag for the derived class
    Engine::Ref<Engine::Renderer> _renderer;    // cached by derived classes
    Engine::Ref<Engine::Animation> _animation;  // cached by derived classes
    Engine::Ref<Engine::Animator> _animator;    // cached by derived classes
    Engine::Ref<Engine::GameObject> player;
    Engine::Ref<Vehicle::VehicleController> vehicleController;
};

}  // namespace Kestrane

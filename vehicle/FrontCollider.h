#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace Kestrane::Vehicle {

class VehicleController;

/// A trigger volume at the vehicle's nose: while it rests against fixed scenery at walking pace
/// (below 5 km/h) the vehicle is stuck, so it asks the controller for a second of reverse.
class FrontCollider : public Engine::Component {
public:
    /// Below this speed (km/h, cut to a whole number) a nose contact counts as stuck.
    static constexpr int StuckSpeed = 5;

    Engine::Ref<VehicleController> vehicleController;
    Engine::Ref<Engine::GameObject> player;

    void Start() override;
    void OnTriggerStay(Engine::Collider& other) override;
};

}  // namespace Kestrane::Vehicle

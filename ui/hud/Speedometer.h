#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Text;
}

namespace Kestrane::Vehicle {
class VehicleController;
}

namespace Kestrane::UI {

/// The dashboard's speed readout: the shown vehicle's speed in whole km/h, in the text label on its
/// object. The game manager hands it every new vehicle; a pause freezes the readout.
class Speedometer : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> speedText;                    // found on start
    Engine::Ref<Vehicle::VehicleController> vehicleController;  // set by the game manager

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<Speedometer>) {}

    void Start() override;
    void Update() override;
};

}  // namespace Kestrane::UI

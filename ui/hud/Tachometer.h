#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace Kestrane::Vehicle {
class VehicleController;
}

namespace Kestrane::UI {

/// The dashboard's rev counter: turns the needle about z from its resting angle by `maxAngle`
/// degrees at full scale (clockwise, as the angle is taken off the resting one). An engine
/// over-revving pins the needle at full scale and makes it shake by up to 5 degrees; once the
/// vehicle dies the needle falls back to rest in 12 frames. A pause freezes it.
class Tachometer : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> TachoDial;                  // the needle
    Engine::Ref<Vehicle::VehicleController> vehicleController;  // set by the game manager
    float startAngle = 0;  // degrees about z at 0 rpm: the needle's angle on start
    float maxAngle = 270;  // degrees of sweep at full scale
    int maxRPM = 0;        // full scale, the vehicle's MaxRPM
    int rpm = 0;           // revolutions shown

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<Tachometer> f) {
        f("TachoDial", &Tachometer::TachoDial);
        f("maxAngle", &Tachometer::maxAngle);
    }

    /// One frame's fall of the needle: a twelfth of full scale, down to 0.
    void DecRPM();

    void Start() override;
    void Update() override;

private:
    /// The needle's angle off its resting angle for the revolutions shown.
    float NeedleAngle(bool jitter);

    /// The shake has a generator of its own, so that the dashboard never changes the run's
    /// random course (the same seed drives the same run with or without it).
    Engine::Random _jitter{0x7AC40u};
};

}  // namespace Kestrane::UI

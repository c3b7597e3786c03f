#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/Common.h"

namespace Engine {
class Rigidbody;
}
namespace Kestrane::Vehicle {
class AntiRollBar;
class VehicleController;
}  // namespace Kestrane::Vehicle

/// Turns skidding of the driven wheels that do not steer into a drift: above a least speed it
/// pushes the car toward its right and yaws it the way it steers, measures the drift's length and
/// announces it (DriftMessageSimple at every step of it and at its end, then DriftMessage with
/// the distance). While it drifts the controller loosens the tyres' grip.
class Drifter : public Engine::Component {
public:
    using Drift = Kestrane::Common::Drift;

    bool AllowDrift = true;
    int DistanceThreshold = 2;  // metres a drift must exceed to be announced with its distance
    int DistanceDisplay = 10;   // metres beyond DistanceThreshold after which its text is shown
    float VehicleSpeed = 7;     // least speed for drifting, km/h

    static void Fields(Engine::FieldList<Drifter> f);
    /// Copies take the tuning only; a copy is not drifting.
    static constexpr bool CopiesDeclaredFieldsOnly = true;

    float DriftIntensity() const { return _driftIntensity; }
    void SetDriftIntensity(float value);
    Drift DriftState() const { return _driftState; }
    /// Metres of the current drift.
    float TotalDistance() const { return _totalDistance; }
    /// How a drift of `metres` is announced after it ends: Display or NoDisplay with its distance,
    /// or None when it is too short for DriftMessage (only whole metres count).
    Drift Announcement(float metres) const;

    void Start() override;
    void FixedUpdate() override;

private:
    /// True while the last alive driven axle that does not steer has a skidding wheel.
    bool DrivenWheelsSkid() const;
    /// Pushes and yaws the car; false when the drift is over.
    bool Drive(glm::vec3 side);
    void End();
    Engine::Routine AnnounceEnd();

    float _driftIntensity = 1;           // scale of the drift's push and yaw, 0 to 2
    float _throttle = 1;                 // scale of the full push
    glm::vec3 _lastDriftPosition{0.0f};  // (0,0,0): not measured yet
    Drift _driftState = Drift::None;
    float _totalDistance = 0;
    Engine::Ref<Engine::Rigidbody> _rigidBody;
    Engine::Ref<Kestrane::Vehicle::VehicleController> vehicleController;
    Engine::Ref<Kestrane::Vehicle::AntiRollBar> _antiRollBar;
};

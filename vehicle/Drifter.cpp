/*
 * Each physics step checks that the driven wheels skid and the car is fast enough, pushes it
 * sideways and adds the ground covered to a total. The first step that qualifies outside a drift
 * may just store a position; one that then moves far enough sets the state to Start. A failed step
 * takes Start through End to None within one FixedUpdate and starts a delayed routine that
 * announces the total and clears it.
 */
#include "vehicle/Drifter.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameHub.h"
#include "game/Messages.h"
#include "vehicle/AntiRollBar.h"
#include "vehicle/VehicleController.h"
#include "vehicle/WheelSkid.h"

using Kestrane::Vehicle::AntiRollBar;

void Drifter::Fields(Engine::FieldList<Drifter> f) {
    f("AllowDrift", &Drifter::AllowDrift);
    f("_driftIntensity", &Drifter::_driftIntensity);
    f("DistanceThreshold", &Drifter::DistanceThreshold);
    f("DistanceDisplay", &Drifter::DistanceDisplay);
    f("VehicleSpeed", &Drifter::VehicleSpeed);
    f("_throttle", &Drifter::_throttle);
}

void Drifter::SetDriftIntensity(float value) {
    _driftIntensity = std::clamp(value, 0.0f, 2.0f);
}

void Drifter::Start() {
    _rigidBody = Engine::Ref<Engine::Rigidbody>(gameObject().GetComponent<Engine::Rigidbody>());
    vehicleController = Engine::Ref<Kestrane::Vehicle::VehicleController>(
        gameObject().GetComponent<Kestrane::Vehicle::VehicleController>());
    _antiRollBar = Engine::Ref<AntiRollBar>(gameObject().GetComponent<AntiRollBar>());
}

void Drifter::FixedUpdate() {
    if (AllowDrift) {
        glm::vec3 side = transform().Right();
        side.y = 0;
        // With the car on its side the flattened vector can be zero, and normalising that would
        // put NaN into the force.
        side = glm::length(side) > 0 ? glm::normalize(side) : side;
        if (!Drive(side)) End();
    }
    if (_driftState == Drift::End) {
        _lastDriftPosition = glm::vec3(0.0f);
        _driftState = Drift::None;
        StartCoroutine(AnnounceEnd());
    }
}

bool Drifter::Drive(glm::vec3 side) {
    AntiRollBar* bar = _antiRollBar.Get();
    if (!bar || bar->axles.empty() || !DrivenWheelsSkid()) return false;
    Kestrane::Vehicle::VehicleController* controller = vehicleController.Get();
    Engine::Rigidbody* body = _rigidBody.Get();
    if (!controller || !body) return false;
    const float speed = controller->Speed();
    // Before the state is Start the push is just a unit vector times the intensity; from then on
    // it grows with mass and speed. At throttle 1, mass 1000 and speed 42 it is 1000 * 42 / 2.1 =
    // 20000 before the intensity.
    if (_driftState == Drift::Start) side *= _throttle * body->Mass() * speed / 2.1f;
    if (speed <= VehicleSpeed) return false;
    // Always toward the car's right; the yaw follows the steering.
    body->AddForce(side * _driftIntensity);
    body->AddTorque(transform().Up() * 0.1f * controller->SteeringAngle() * controller->Steering() *
                    _driftIntensity);
    const glm::vec3 position = transform().Position();
    if (_lastDriftPosition == glm::vec3(0.0f)) {
        _lastDriftPosition = position;
        return true;
    }
    const float moved = glm::distance(_lastDriftPosition, position);
    // The forces are already applied by now. With no drift running the stored position stays, so
    // slow steps add up until they pass 0.1 m; in a running drift one such short step ends it.
    if (moved <= 0.1f) return false;
    // A drift that starts again before the last one was announced joins it.
    StopAllCoroutines();
    _lastDriftPosition = position;
    _driftState = Drift::Start;
    _totalDistance += moved;
    Kestrane::Publish<Kestrane::Messages::DriftMessageSimple>(*this, Drift::Start);
    return true;
}

// Drive has to check the bar first, as it is dereferenced here unchecked. A missing wheel, or one
// without a WheelSkid, counts as not skidding.
bool Drifter::DrivenWheelsSkid() const {
    bool skidding = false;
    for (const AntiRollBar::Axle& axle : _antiRollBar->axles) {
        if (!axle.Alive || !axle.Motor || axle.Steering) continue;
        auto skids = [](const Engine::Ref<Engine::WheelCollider>& wheel) {
            const WheelSkid* skid = wheel ? wheel->gameObject().GetComponent<WheelSkid>() : nullptr;
            return skid && skid->IsSkidding();
        };
        skidding = skids(axle.wheelLeft) || skids(axle.wheelRight);
    }
    return skidding;
}

void Drifter::End() {
    if (_driftState == Drift::Start) _driftState = Drift::End;
}

Engine::Routine Drifter::AnnounceEnd() {
    co_await Engine::WaitForSeconds{0.2};
    Kestrane::Publish<Kestrane::Messages::DriftMessageSimple>(*this, Drift::End);
    if (const Drift shown = Announcement(_totalDistance); shown != Drift::None) {
        Kestrane::Publish<Kestrane::Messages::DriftMessage>(
            *this, Kestrane::Messages::DriftMessageBody(_totalDistance, shown));
    }
    _totalDistance = 0;
}

Drifter::Drift Drifter::Announcement(float metres) const {
    // With the defaults 2 and 10, 2.9 m is cut to 2 and gives None, 3 to 12.9 m give NoDisplay,
    // and 13 m gives Display.
    const int whole = static_cast<int>(metres);
    if (whole <= DistanceThreshold) return Drift::None;
    return whole > DistanceThreshold + DistanceDisplay ? Drift::Display : Drift::NoDisplay;
}

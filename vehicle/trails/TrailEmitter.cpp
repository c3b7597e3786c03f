/*
 * Turns a wheel's slip into ribbons. Start finds the wheel collider, and each Update compares its
 * ground hit with the slip limits, starting or finishing a ribbon when the state flips. Finished
 * ribbons stay in the list and keep being updated until they report themselves dead.
 */
#include "vehicle/trails/TrailEmitter.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/EulerAngles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Platform.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::Vehicle::Trails {

void TrailEmitter::Start() {
    Wheel = Engine::Ref<Engine::WheelCollider>(gameObject().GetComponentInParent<Engine::WheelCollider>());
    vehicle = Engine::Ref<VehicleController>(gameObject().GetComponentInParent<VehicleController>());
    if (!vehicle && runtime().HasPlatform())
        runtime().Platform().CrashReporter().RecordException(
            std::runtime_error("Trail could not find parent vehicle"), "TrailEmitter.Start");
    transform().SetRotation(Engine::QuaternionFromEuler({0, 0, 90}));
}

void TrailEmitter::Update() {
    Engine::WheelHit hit;
    const bool grounded = Wheel && Wheel->IsActiveAndEnabled() && Wheel->GetGroundHit(hit);
    // Slip counts in either direction and must exceed its limit, so exactly 0.5 sideways does not
    // count.
    const bool sliding =
        std::abs(hit.sidewaysSlip) > SidewaysSlipLimit || std::abs(hit.forwardSlip) > ForwardSlipLimit;
    if (Trailing) {
        if (!grounded || !sliding) {
            Trailing = false;
            EndTrail();
        }
    } else if (grounded && sliding) {
        Trailing = true;
        NewTrail();
    }
    // A ribbon started above is updated in this same frame.
    const float frame = runtime().Time().DeltaTime();
    for (auto it = _trails.begin(); it != _trails.end();) {
        (*it)->Update(frame);
        it = (*it)->Dead() ? _trails.erase(it) : std::next(it);
    }
}

void TrailEmitter::EndTrail() {
    if (Active()) _trails.back()->Finish();
}

void TrailEmitter::NewTrail() {
    // Finishing the newest first keeps at most one ribbon growing, even when called directly.
    EndTrail();
    Engine::Transform& followed = parent ? parent->transform() : transform();
    _trails.push_back(std::make_unique<Trail>(runtime(), followed, material, DecayTime, Roughness,
                                              SofSourceEnd, offset, Width));
}

}  // namespace Kestrane::Vehicle::Trails

/*
 * Start looks up the player's controller once, and the trigger callback then asks it to reverse
 * for as long as a slow car keeps touching static scenery.
 */
#include "vehicle/FrontCollider.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/Common.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::Vehicle {

void FrontCollider::Start() {
    // Objects with the tag but no controller are passed over and the first match wins. Without a
    // match both references stay empty and OnTriggerStay does nothing.
    for (Engine::GameObject* candidate : runtime().FindGameObjectsWithTag(Common::TAG_PLAYER)) {
        if (auto* controller = candidate->GetComponent<VehicleController>()) {
            vehicleController = Engine::Ref<VehicleController>(controller);
            player = Engine::Ref<Engine::GameObject>(candidate);
            return;
        }
    }
    runtime().Platform().CrashReporter().RecordError("FrontCollider cannot find VehicleController", "",
                                                     "FrontCollider");
}

void FrontCollider::OnTriggerStay(Engine::Collider& other) {
    try {
        if (other.gameObject().CompareTag(Common::TAG_PLAYER)) return;
        VehicleController* controller = vehicleController.Get();
        // The cast drops the fraction, so 4.9 counts as 4 and is stuck, while 5.0 is not.
        if (!controller || static_cast<int>(controller->Speed()) >= StuckSpeed) return;
        if (other.gameObject().IsStatic()) controller->RequestReverse();
    } catch (const std::exception& error) {
        runtime().Platform().CrashReporter().RecordException(error, "FrontCollider");
    }
}

}  // namespace Kestrane::Vehicle

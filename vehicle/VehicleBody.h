#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "game/Subscription.h"

/// Counts the vehicle's breakable parts as they register and break off, lights the warning lamps
/// and decides when the vehicle dies: too few parts left while running, a fall into water, a
/// restart, or a removal of every part at once. It sits on the object that holds the parts; its
/// parent is the vehicle.
class VehicleBody : public Engine::Component {
public:
    std::vector<std::string> removedBodyParts;
    std::vector<std::string> bodyParts;
    int bodyLockTimeout = 500;                // milliseconds to wait for the lists
    Engine::Ref<Engine::GameObject> toOrbit;  // "deadplayer", made at death for the camera to circle
    int bodyPartsCount = 0;

    static void Fields(Engine::FieldList<VehicleBody> f) {
        f("bodyLockTimeout", &VehicleBody::bodyLockTimeout);
    }

    VehicleBody() = default;
    VehicleBody(const VehicleBody& other)
        : Engine::Component(other), bodyLockTimeout(other.bodyLockTimeout) {}

    void RemovePart(const Kestrane::Messages::BodyPartMessageRemove& message);
    /// True once at least one part was removed.
    bool IsDamaged() const { return !removedBodyParts.empty(); }
    /// The death check; on death the vehicle falls apart (or stays whole in water) and, a second
    /// later, the camera turns to the wreck.
    void killBody();

    void Start() override;

private:
    /// Fewer than a third of the registered parts are left.
    bool TooFewPartsLeft() const;
    Engine::Routine Orbit();

    std::recursive_timed_mutex bodyLock;
    // Until the vehicle dies; released when the body goes.
    Kestrane::Subscription registerToken;
    Kestrane::Subscription removeToken;
    bool _forceKill = false;
};

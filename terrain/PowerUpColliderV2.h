#pragma once

#include "terrain/PowerUpPickup.h"

namespace Kestrane::Terrain {

/// The second pickup: it finds its renderer below its own object too, reports its world pose
/// without scale and removes only its own object. The route and the compass do not list it.
class PowerUpColliderV2 : public PowerUpPickup {
public:
    static void Fields(Engine::FieldList<PowerUpColliderV2> f) { PickupFields(f); }

protected:
    bool LookIsBelow() const override { return true; }
    TransformCopy Snapshot() const override;
    Engine::GameObject& RemovedObject() const override { return gameObject(); }
};

}  // namespace Kestrane::Terrain

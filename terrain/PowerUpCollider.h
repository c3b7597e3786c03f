#pragma once

#include "terrain/PowerUpPickup.h"

/// The pickup placed in the track pieces: a holder object carries the pickup and its model, and
/// taking the pickup removes the whole holder. The route, the compass and the game manager's
/// spawning look for this type.
class PowerUpCollider : public Kestrane::Terrain::PowerUpPickup {
public:
    static void Fields(Engine::FieldList<PowerUpCollider> f) { PickupFields(f); }

protected:
    bool LookIsBelow() const override { return false; }
    Kestrane::TransformCopy Snapshot() const override;
    Engine::GameObject& RemovedObject() const override;
};

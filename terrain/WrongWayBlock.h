#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/MonoBase.h"

namespace Engine {
class BoxCollider;
}

namespace Kestrane::Terrain {

/// An invisible wall across the track that keeps the vehicle from driving back. It starts open,
/// unless it is the start wall behind the vehicle, and closes for good once its port sensor has
/// seen the vehicle pass.
class WrongWayBlock : public MonoBase {
public:
    bool IsStart = false;  // solid from the start of the run; the endless route rewrites it

    static void Fields(Engine::FieldList<WrongWayBlock> f) { f("IsStart", &WrongWayBlock::IsStart); }

    /// Only walls of a piece placed at the world's origin may keep their start flag: clears it
    /// when the wall's parent stands more than a metre along x.
    void OpenUnlessAtOrigin();
    /// Closes the wall (it stays closed).
    void OnRemove() override;
    /// The wall's box collider is in play.
    bool IsSolid() const;

    void Start() override;

private:
    Engine::Ref<Engine::BoxCollider> _collider;
};

}  // namespace Kestrane::Terrain

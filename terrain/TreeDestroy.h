#pragma once

#include "engine/core/Fields.h"
#include "game/MonoBase.h"

namespace Kestrane::Terrain {

/// Takes its parent object away 1.6 s after it comes into play: the clean-up of a passing effect
/// (a prop's explosion) or of a fallen tree.
class TreeDestroy : public MonoBase {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static constexpr float StartDelay = 1.5f;  // seconds; the removal adds a tenth more
    static void Fields(Engine::FieldList<TreeDestroy>) {}

    void Start() override;
    using MonoBase::Remove;
    /// Waits `delay` seconds, then destroys the parent object (or its own without one) 0.1 s later.
    Engine::Routine Remove(float delay) override;
};

}  // namespace Kestrane::Terrain

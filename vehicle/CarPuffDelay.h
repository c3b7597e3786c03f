#pragma once

#include "engine/core/Fields.h"
#include "game/MonoBase.h"

/// A one-shot puff (the cloud where a repaired vehicle reappears): it removes its own object
/// `DelayTime` seconds after it comes into play.
class CarPuffDelay : public Kestrane::MonoBase {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;
    float DelayTime = 1;  // seconds

    static void Fields(Engine::FieldList<CarPuffDelay> f) { f("DelayTime", &CarPuffDelay::DelayTime); }

    void Start() override;
    using MonoBase::Remove;
    /// Waits DelayTime seconds of game time, then destroys its object.
    Engine::Routine Remove() override;
};

#pragma once

#include "engine/core/Routine.h"
#include "game/MonoBase.h"

/// The splash thrown up where something falls into water (on the splash effect template): every
/// emitter on its object and below starts afresh, and the splash removes itself 5.1 s later.
class WaterSplash : public Kestrane::MonoBase {
public:
    static constexpr float LifeSeconds = 5.1f;

    void Start() override;
    /// Waits `delta` seconds of game time, then destroys the splash's object.
    Engine::Routine Remove(float delta) override;
    using MonoBase::Remove;
};

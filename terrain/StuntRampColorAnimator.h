#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// Chasing lights on a stunt ramp: every `interval` seconds of real time the renderer's materials
/// move one place on (the last becomes the first), so their colours run along the ramp.
class StuntRampColorAnimator : public Engine::Component {
public:
    float interval = 0.2f;

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<StuntRampColorAnimator> f) {
        f("interval", &StuntRampColorAnimator::interval);
    }

    void Start() override;
    void Update() override;

private:
    float _lastUpdate = 0;
};

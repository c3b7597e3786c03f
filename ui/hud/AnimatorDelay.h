#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Animator;
}

/// Plays a panel's exit ("Panel Animate Out" of the Animator on its object) `Delay` seconds of
/// real time after the panel comes into play, so it leaves on time also while the game is paused.
class AnimatorDelay : public Engine::Component {
public:
    static constexpr const char* ExitState = "Panel Animate Out";

    float Delay = 0;  // seconds of real time

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<AnimatorDelay> f) { f("Delay", &AnimatorDelay::Delay); }

    /// Waits Delay seconds of real time, then plays the exit state.
    Engine::Routine PlayAnimation();
    /// The full-path hash of the state that played when the panel came into play; -1 before.
    int32_t DefaultAnimationHash() const { return defaultAnimationHash; }

    void Start() override;

private:
    Engine::Ref<Engine::Animator> _animator;
    int32_t defaultAnimationHash = -1;
};

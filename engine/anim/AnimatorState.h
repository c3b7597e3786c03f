#pragma once

#include <string>

#include "engine/core/Fields.h"

namespace Engine {

/// One named state of an Animator: the clip it plays, at what rate, and the state that follows
/// when a clip that does not loop has played to its end ("" stays on the last pose).
struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1;
    std::string next;

    static void Fields(FieldList<AnimatorState> f) {
        f("name", &AnimatorState::name);
        f("clip", &AnimatorState::clip);
        f("speed", &AnimatorState::speed);
        f("next", &AnimatorState::next);
    }
};

}  // namespace Engine

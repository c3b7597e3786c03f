#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace Kestrane::Utils {

class DelayUtils {
public:
    /// A routine for the caller to start on its own component: waits `time` seconds of game time
    /// (a pause holds it), then calls `task` once.
    static Engine::Routine ExecuteAfterTime(float time, std::function<void()> task);
};

}  // namespace Kestrane::Utils

#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Kestrane::Replay {

/// Frame steps as whole ticks of 1/60000 s, so a recording keeps every step exactly and a headless
/// frame (1/60 s) is a round 1000. The windowed game rounds its measured frame time to ticks before
/// the frame runs, so the replay feeds the very steps the recorded run took.
struct FrameClock {
    static constexpr uint32_t TicksPerSecond = 60000;
    static constexpr uint32_t HeadlessTicks = TicksPerSecond / 60;
    /// A longer step is cut to this (a minute): the game caps its game-time step far below anyway.
    static constexpr uint32_t MaxTicks = TicksPerSecond * 60;

    static uint32_t TicksOf(double seconds) {
        if (!(seconds > 0)) return 0;
        return static_cast<uint32_t>(std::min<long long>(std::llround(seconds * TicksPerSecond), MaxTicks));
    }
    static constexpr float Seconds(uint32_t ticks) {
        return static_cast<float>(static_cast<double>(ticks) / TicksPerSecond);
    }
};

static_assert(FrameClock::Seconds(FrameClock::HeadlessTicks) == 1.0f / 60.0f,
              "a headless frame replays as the very step the headless runner takes");

}  // namespace Kestrane::Replay

#pragma once

#include <cstdint>

namespace Engine {

/// The engine's global random generator (one per engine, owned by it): seedable and
/// deterministic across platforms, since runs with the same seed must repeat exactly.
class Random {
public:
    explicit Random(uint64_t seed = 0x5EEDu) { InitState(seed); }

    void InitState(uint64_t seed);

    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    float Value();

private:
    uint64_t NextBits();
    uint64_t _state = 0;
    uint64_t _increment = 0;
};

}  // namespace Engine

#include "engine/core/Random.h"

namespace Engine {

// PCG-XSH-RR 64/32: small, fast, and the same numbers on every compiler and standard library.
void Random::InitState(uint64_t seed) {
    _state = 0;
    _increment = (seed << 1u) | 1u;
    NextBits();
    _state += seed;
    NextBits();
}

uint64_t Random::NextBits() {
    uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _increment;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw uniform for spans that do not divide 2^32.
    uint64_t limit = (0x100000000ULL / span) * span;
    uint64_t bits = NextBits();
    while (bits >= limit) bits = NextBits();
    return static_cast<int>(minInclusive + static_cast<int64_t>(bits % span));
}

float Random::Value() {
    return static_cast<float>(NextBits() & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace Engine

#include "engine/platform/CryptoRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

using Engine::CryptoRandom;
using Engine::IRandomByteSource;

TEST(CryptoRandom, FillsEveryByteWithFreshValues) {
    CryptoRandom random;
    // 4 KiB so a short read from the kernel would show as a zero tail.
    std::vector<uint8_t> first(4096, 0);
    std::vector<uint8_t> second(4096, 0);
    random.Fill(first);
    random.Fill(second);
    EXPECT_NE(first, second);
    std::array<int, 256> counts{};
    for (uint8_t byte : first) {
        ++counts[byte];
    }
    // 4096 uniform bytes give 16 of each value on average; a stuck or zero tail would pile up.
    EXPECT_LT(*std::max_element(counts.begin(), counts.end()), 64);
    EXPECT_FALSE(std::all_of(first.end() - 64, first.end(), [](uint8_t b) { return b == 0; }));
}

namespace {

/// Hands out the given bytes in order, as a test stand-in for the system source.
class FixedBytes : public IRandomByteSource {
public:
    explicit FixedBytes(std::vector<uint8_t> bytes) : _bytes(std::move(bytes)) {}
    void Fill(std::span<uint8_t> bytes) override {
        for (uint8_t& byte : bytes) {
            byte = _bytes.at(_next++);
        }
    }

private:
    std::vector<uint8_t> _bytes;
    std::size_t _next = 0;
};

}  // namespace

TEST(CryptoRandom, NextByteDrawsOneByteOfTheSource) {
    FixedBytes source({7, 255, 0});
    IRandomByteSource& random = source;
    EXPECT_EQ(random.NextByte(), 7);
    EXPECT_EQ(random.NextByte(), 255);
    EXPECT_EQ(random.NextByte(), 0);
}

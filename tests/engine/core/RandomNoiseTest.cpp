/*
 * Checks the seeded random generator and the Perlin noise function. Random ranges are tested for
 * their bounds and for repeating with the same seed, noise for its range, smoothness and
 * repeatability.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Noise.h"
#include "engine/core/Random.h"

namespace Engine {
namespace {

TEST(Random, IntegerRangesExcludeTheUpperBoundAndRepeatForASeed) {
    Random random(42);
    std::set<int> seen;
    for (int draw = 0; draw < 2000; ++draw) {
        int value = random.Range(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    // Three distinct values within the bounds mean that 0, 1 and 2 all came up.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives its lower bound";
    EXPECT_EQ(random.Range(-2, -1), -2);

    Random first(7);
    Random second(7);
    for (int draw = 0; draw < 100; ++draw) {
        ASSERT_EQ(first.Range(0, 1000), second.Range(0, 1000));
        // Mixing integer and float draws also checks that both kinds advance equal generators in
        // step.
        ASSERT_EQ(first.Range(0.0f, 1.0f), second.Range(0.0f, 1.0f));
    }
    Random other(8);
    int same = 0;
    // Unrelated sequences agree about once in 1000 draws, so 100 draws should give almost no
    // matches; 10 leaves ample room.
    for (int draw = 0; draw < 100; ++draw) same += first.Range(0, 1000) == other.Range(0, 1000);
    EXPECT_LT(same, 10);
}

TEST(Random, FloatRangesIncludeBothEnds) {
    Random random(1);
    for (int draw = 0; draw < 1000; ++draw) {
        float value = random.Range(-1.5f, 2.5f);
        ASSERT_GE(value, -1.5f);
        ASSERT_LE(value, 2.5f);
    }
}

TEST(Noise, PerlinStaysAboutZeroToOneAndIsSmooth) {
    float low = 1;
    float high = 0;
    for (int i = 0; i < 400; ++i) {
        // Perlin noise has the same value at every whole-number grid point, so uneven steps are
        // used; after the first sample none falls on the grid.
        float x = i * 0.173f;
        float y = i * 0.071f;
        float value = Noise::Perlin(x, y);
        low = std::min(low, value);
        high = std::max(high, value);
        // A step of 0.001 may change the value by at most 0.01, which rules out jumps between
        // neighboring samples.
        EXPECT_NEAR(Noise::Perlin(x + 0.001f, y), value, 0.01f);
    }
    EXPECT_GE(low, -0.1f);
    EXPECT_LE(high, 1.1f);
    EXPECT_GT(high - low, 0.4f) << "it varies";
    EXPECT_EQ(Noise::Perlin(3.3f, 1.2f), Noise::Perlin(3.3f, 1.2f));
}

}  // namespace
}  // namespace Engine

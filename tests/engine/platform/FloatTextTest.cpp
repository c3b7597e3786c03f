#include "engine/platform/FloatText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>

namespace {

struct TextCase {
    float value;
    const char* text;
};

TEST(FloatTextTest, WritesTheShortestTextThatReadsBack) {
    const TextCase cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.1f, "0.1"},
        {1.5f, "1.5"},
        {-2.75f, "-2.75"},
        {0.3f, "0.3"},
        {100.0f, "1e+02"},
        {16777216.0f, "16777216"},
        {1e-7f, "1e-07"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const TextCase& entry : cases) {
        EXPECT_EQ(Engine::ShortestFloatText(entry.value), entry.text) << entry.text;
    }
}

// The desktop's C++ library has the reference: std::to_chars in scientific form writes the fewest
// significant digits that read back, the nearest such decimal. Both texts must name the same
// decimal; their forms may differ ("1e+02" and "1e2"), so they are compared as the doubles they
// read as.
TEST(FloatTextTest, AgreesWithToCharsOverRandomBitPatterns) {
    std::mt19937 random(7);
    int checked = 0;
    while (checked < 20000) {
        const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (!std::isfinite(value)) continue;
        char reference[32];
        auto end =
            std::to_chars(reference, reference + sizeof reference, value, std::chars_format::scientific).ptr;
        *end = '\0';
        const std::string ours = Engine::ShortestFloatText(value);
        ASSERT_EQ(std::strtof(ours.c_str(), nullptr), value) << ours;
        ASSERT_EQ(std::strtod(ours.c_str(), nullptr), std::strtod(reference, nullptr))
            << ours << " against " << reference;
        ++checked;
    }
}

}  // namespace

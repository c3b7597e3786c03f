#include "engine/platform/FloatText.h"

#include <cstdio>
#include <cstdlib>

namespace Engine {

std::string ShortestFloatText(float value) {
    // Nine significant digits always read back as the same float; the first precision that does is
    // the shortest text, and %g rounds it to the nearest such decimal.
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

}  // namespace Engine

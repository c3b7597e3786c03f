#pragma once

#include <array>
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace Engine::UI {

/// An element's rectangle on the screen, in pixels with (0, 0) at the bottom left: corners bottom
/// left, top left, top right, bottom right (a parallelogram once rotated or scaled).
struct ScreenQuad {
    std::array<glm::vec2, 4> corners{};

    /// Inside or on the edge; never for an empty quad.
    bool Contains(glm::vec2 point) const {
        auto cross = [](glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; };
        if (cross(corners[1] - corners[0], corners[3] - corners[0]) == 0) return false;
        bool anyPositive = false;
        bool anyNegative = false;
        for (int edge = 0; edge < 4; ++edge) {
            const float side = cross(corners[(edge + 1) % 4] - corners[edge], point - corners[edge]);
            anyPositive |= side > 0;
            anyNegative |= side < 0;
        }
        return !(anyPositive && anyNegative);
    }
    glm::vec2 Min() const {
        glm::vec2 low = corners[0];
        for (auto& corner : corners) low = glm::min(low, corner);
        return low;
    }
    glm::vec2 Max() const {
        glm::vec2 high = corners[0];
        for (auto& corner : corners) high = glm::max(high, corner);
        return high;
    }
};

}  // namespace Engine::UI

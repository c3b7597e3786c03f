#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

namespace Engine::Testing {

/// Each component of `actual` within `tolerance` of `expected`, reported per axis.
inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace Engine::Testing

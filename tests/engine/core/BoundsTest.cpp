/*
 * Checks axis-aligned boxes: building them, growing them, testing them against points and other
 * boxes, and moving them by a matrix. Boxes are made from a center and full size or from two
 * corners, and results are compared through corners, center and half-size extents. The transform
 * test builds its expected box with Encapsulate, so it relies on the growth rules tested earlier.
 */
#include "engine/core/Bounds.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tests/support/VectorExpectations.h"

namespace Engine {
namespace {

using Testing::ExpectNear;

// The second argument is the full size and extents are half of it: center (1, 2, 3) with size (2,
// 4, 6) reaches from (0, 0, 0) to (2, 4, 6).
TEST(Bounds, ConstructsFromSizeAndReportsCorners) {
    Bounds box({1, 2, 3}, {2, 4, 6});
    ExpectNear(box.extents, {1, 2, 3});
    ExpectNear(box.Min(), {0, 0, 0});
    ExpectNear(box.Max(), {2, 4, 6});
    ExpectNear(box.Size(), {2, 4, 6});
    EXPECT_EQ(Bounds::FromMinMax({0, 0, 0}, {2, 4, 6}), box);
}

TEST(Bounds, EncapsulateGrowsOnlyAsFarAsNeeded) {
    Bounds box = Bounds::FromMinMax({0, 0, 0}, {1, 1, 1});
    box.Encapsulate(glm::vec3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(box, Bounds::FromMinMax({0, 0, 0}, {1, 1, 1})) << "a point already inside changes nothing";
    // Each axis grows on its own: x lowers the minimum to -1, z raises the maximum to 3, and y at
    // 0.5 changes nothing.
    box.Encapsulate(glm::vec3(-1, 0.5f, 3));
    ExpectNear(box.Min(), {-1, 0, 0});
    ExpectNear(box.Max(), {1, 1, 3});
    box.Encapsulate(Bounds::FromMinMax({0, -2, 0}, {5, 0, 1}));
    ExpectNear(box.Min(), {-1, -2, 0});
    ExpectNear(box.Max(), {5, 1, 3});

    // Starting from an empty box at the origin keeps the origin, as an empty box is a point.
    Bounds grown;
    grown.Encapsulate(glm::vec3(2, 2, 2));
    ExpectNear(grown.Min(), {0, 0, 0});
}

// Both tests are closed: a point on a face or corner is inside, and boxes that share only a face
// intersect. One separated axis is enough to keep boxes apart, as the row that differs only along
// z shows.
TEST(Bounds, ContainsAndIntersectsCountTheFaces) {
    const Bounds box = Bounds::FromMinMax({0, 0, 0}, {2, 2, 2});
    struct PointCase {
        glm::vec3 point;
        bool inside;
    };
    const PointCase points[] = {
        {{1, 1, 1}, true},      {{0, 0, 0}, true},       {{2, 2, 2}, true},  {{2, 1, 1}, true},
        {{2.01f, 1, 1}, false}, {{1, -0.01f, 1}, false}, {{1, 1, 3}, false},
    };
    for (const auto& c : points) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
        EXPECT_EQ(box.Contains(c.point), c.inside);
    }

    struct BoxCase {
        Bounds other;
        bool intersects;
        const char* what;
    };
    const BoxCase boxes[] = {
        {Bounds::FromMinMax({1, 1, 1}, {3, 3, 3}), true, "overlapping"},
        {Bounds::FromMinMax({0.5f, 0.5f, 0.5f}, {1, 1, 1}), true, "inside"},
        {Bounds::FromMinMax({-1, -1, -1}, {3, 3, 3}), true, "around"},
        {Bounds::FromMinMax({2, 0, 0}, {3, 2, 2}), true, "touching a face"},
        {Bounds::FromMinMax({2.1f, 0, 0}, {3, 2, 2}), false, "apart along x"},
        {Bounds::FromMinMax({0, 0, 2.1f}, {2, 2, 3}), false, "apart along z only"},
        {Bounds::FromMinMax({3, 3, 0}, {4, 4, 2}), false, "diagonal"},
    };
    for (const auto& c : boxes) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(box.Intersects(c.other), c.intersects);
        EXPECT_EQ(c.other.Intersects(box), c.intersects) << "symmetric";
    }
}

// The matrix scales first, then turns 30 degrees about y, then moves. Local extents (1, 1, 2)
// scale to (2, 1, 2), and the turn makes x and z both 2 cos 30° + 2 sin 30°, about 2.73. The
// center (0, 1, 0) lies on the turning axis, so only the move changes it.
TEST(Bounds, TransformedHoldsEveryCornerAndNoMore) {
    const Bounds local({0, 1, 0}, {2, 2, 4});
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, -5)) *
                       glm::mat4_cast(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0))) *
                       glm::scale(glm::mat4(1.0f), glm::vec3(2, 1, 1));
    Bounds world = Bounds::Transformed(local, matrix);

    // The tight world box is the box of the eight transformed corners.
    Bounds expected;
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of the counter choose the sign on x, y and z, so 0 to 7 visits each
        // corner once.
        glm::vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
        glm::vec3 point = glm::vec3(matrix * glm::vec4(local.center + sign * local.extents, 1.0f));
        // The first corner must replace the default box. Encapsulating it would keep the origin,
        // which lies outside the true box, and stretch the result.
        if (corner == 0) {
            expected = Bounds(point, glm::vec3(0.0f));
        } else {
            expected.Encapsulate(point);
        }
    }
    ExpectNear(world.center, expected.center);
    ExpectNear(world.extents, expected.extents);
    ExpectNear(world.center, {10, 1, -5});
}

}  // namespace
}  // namespace Engine

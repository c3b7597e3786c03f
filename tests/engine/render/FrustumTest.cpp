/*
 * Derives the planes of a camera's view volume and tests boxes against them. The first test pins
 * each plane's normal and distance; the others hand the planes to one helper, which runs a table
 * of boxes with the expected answer for each. Normals point into the view, so a point in view has
 * a positive distance to every plane, and a box that merely straddles a plane still counts as
 * visible.
 */
#include "engine/render/GeometryUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>

#include "RenderTestScene.h"

namespace Engine {
namespace {

using Testing::AddCamera;
using Testing::ExpectNear;

// The size is the full edge length on all three axes, so a box reaches half of it from its centre:
// size 1 at x = 10.5 spans 10 to 11.
struct BoxCase {
    glm::vec3 center;
    float size;
    bool visible;
    const char* what;
};

// The trace carries the case's description, so a failing row can be told from its neighbours in
// the same table.
void ExpectVisibility(const FrustumPlanes& planes, const std::vector<BoxCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, Bounds(c.center, glm::vec3(c.size))), c.visible);
    }
}

// The enum value is the index into the planes, so the enum's order has to match the order in which
// the planes are filled in.
const Plane& PlaneOf(const FrustumPlanes& planes, FrustumPlane which) {
    return planes[static_cast<size_t>(which)];
}

TEST(Frustum, PerspectivePlanesFaceInwardsAtTheLensAngles) {
    Runtime runtime;
    Camera* camera = AddCamera(runtime, {0, 0, 0});
    FrustumPlanes planes = camera->CalculateFrustumPlanes();

    // Vertical half angle 30 degrees; the horizontal one follows from the 16:9 aspect.
    float halfWidthAngle = std::atan(std::tan(glm::radians(30.0f)) * 1280.0f / 720.0f);
    float halfHeightAngle = glm::radians(30.0f);
    // A side plane passes through the camera and its normal is square to the view's edge. Here
    // tan(30) * 16/9 = 1.026 gives a half angle of about 45.7 degrees and a normal near (0.70, 0,
    // 0.72).
    ExpectNear(PlaneOf(planes, FrustumPlane::Left).normal,
               {std::cos(halfWidthAngle), 0, std::sin(halfWidthAngle)});
    ExpectNear(PlaneOf(planes, FrustumPlane::Right).normal,
               {-std::cos(halfWidthAngle), 0, std::sin(halfWidthAngle)});
    ExpectNear(PlaneOf(planes, FrustumPlane::Bottom).normal,
               {0, std::cos(halfHeightAngle), std::sin(halfHeightAngle)});
    ExpectNear(PlaneOf(planes, FrustumPlane::Top).normal,
               {0, -std::cos(halfHeightAngle), std::sin(halfHeightAngle)});
    ExpectNear(PlaneOf(planes, FrustumPlane::Near).normal, {0, 0, 1});
    // The distance is added to the dot product of normal and point, hence the minus sign: for a
    // point at z = 10 the near plane gives 10 - 0.3 = 9.7 and the far plane gives -10 + 1000 =
    // 990.
    EXPECT_NEAR(PlaneOf(planes, FrustumPlane::Near).distance, -0.3f, 1e-4f);
    ExpectNear(PlaneOf(planes, FrustumPlane::Far).normal, {0, 0, -1});
    // A float projection with a far/near ratio of 3333 keeps the far plane to about 1 part in 10^4.
    EXPECT_NEAR(PlaneOf(planes, FrustumPlane::Far).distance, 1000.0f, 0.5f);
    for (const Plane& plane : planes) EXPECT_GT(plane.GetDistanceToPoint({0, 0, 10}), 0.0f);
}

// The near misses are chosen by a small margin. The top edge at 10 m is 5.77 m up, so the box
// spanning 5.5 to 6.5 is cut by it. The box of size 0.1 ends at z = 0.15, short of the near plane
// at 0.3, while the one around the camera reaches 0.5 and passes it.
TEST(Frustum, PerspectiveCameraSeesBoxesAheadAndAcrossItsPlanes) {
    Runtime runtime;
    // Straight ahead at 10 m the right edge of the view is 10 * tan(30) * 16/9 = 10.26 m out.
    ExpectVisibility(AddCamera(runtime, {0, 0, 0})->CalculateFrustumPlanes(),
                     {
                         {{0, 0, 10}, 1, true, "straight ahead"},
                         {{0, 0, -10}, 1, false, "behind"},
                         {{100, 0, 10}, 1, false, "far to the right"},
                         {{-100, 0, 10}, 1, false, "far to the left"},
                         {{0, 100, 10}, 1, false, "far above"},
                         {{0, -100, 10}, 1, false, "far below"},
                         {{10.5f, 0, 10}, 1, true, "straddling the right plane"},
                         {{12, 0, 10}, 1, false, "just past the right plane"},
                         {{0, 6, 10}, 1, true, "straddling the top plane"},
                         {{0, 0, 0}, 1, true, "around the camera, through the near plane"},
                         {{0, 0, 0.1f}, 0.1f, false, "between the camera and the near plane"},
                         {{0, 0, 1000}, 1, true, "straddling the far plane"},
                         {{0, 0, 1100}, 1, false, "beyond the far plane"},
                         {{12, 0, 500}, 1, true, "off to the side but far enough to be in view"},
                     });
}

TEST(Frustum, TurnedCameraLooksAlongItsOwnForward) {
    Runtime runtime;
    // Yaw 90 turns the view from +Z to +X; pitch 90 turns it down.
    ExpectVisibility(AddCamera(runtime, {0, 0, 0}, {0, 90, 0})->CalculateFrustumPlanes(),
                     {{{10, 0, 0}, 1, true, "ahead of the turned camera"},
                      {{0, 0, 10}, 1, false, "where it looked before turning"},
                      {{-10, 0, 0}, 1, false, "behind"}});
    // From 20 m up and looking straight down, the origin is 20 m ahead and the box at y = 40 is 20
    // m behind.
    ExpectVisibility(AddCamera(runtime, {0, 20, 0}, {90, 0, 0})->CalculateFrustumPlanes(),
                     {{{0, 0, 0}, 1, true, "the ground below"}, {{0, 40, 0}, 1, false, "the sky above"}});
}

// The edges are parallel, so the box at x = 12 and z = 500, which the perspective camera sees,
// stays out of view here. At the top, 5.4 - 0.5 = 4.9 is still under the 5 m edge and 5.6 - 0.5 =
// 5.1 is above it; to the right, 9.5 - 0.5 = 9 is past 8.89.
TEST(Frustum, OrthographicCameraSeesAStraightBox) {
    Runtime runtime;
    Camera* camera = AddCamera(runtime, {0, 0, -10});
    camera->orthographic = true;
    camera->orthographicSize = 5;
    // Half height 5 m, half width 5 * 16/9 = 8.89 m, at every distance.
    ExpectVisibility(camera->CalculateFrustumPlanes(),
                     {
                         {{0, 0, 0}, 1, true, "straight ahead"},
                         {{8, 0, 0}, 1, true, "inside the right edge"},
                         {{9.5f, 0, 0}, 1, false, "past the right edge"},
                         {{0, 5.4f, 0}, 1, true, "straddling the top"},
                         {{0, 5.6f, 0}, 1, false, "above the top"},
                         {{12, 0, 500}, 1, false, "off to the side, however far"},
                         {{0, 0, -10.5f}, 0.2f, false, "behind the camera"},
                     });
}

}  // namespace
}  // namespace Engine

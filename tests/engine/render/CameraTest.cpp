/*
 * Projects points through cameras with known poses and compares the results with pixel positions
 * worked out by hand, then maps them back again. Three of the tests walk the same table of poses
 * and add a camera to the fixture's runtime for every entry, so earlier cameras stay alive while
 * later ones are checked. The expected numbers rest on a camera fresh from AddCamera being 1280 by
 * 720 pixels, with the screen origin at the bottom left and z holding the depth in metres.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "RenderTestScene.h"

namespace Engine {
namespace {

using Testing::AddCamera;
using Testing::ExpectNear;

// Angles are in degrees, as pitch, yaw and roll: {0, 90, 0} turns the view from +Z to +X.
struct Lens {
    bool orthographic;
    glm::vec3 position;
    glm::vec3 euler;
    const char* what;
};

const Lens lenses[] = {
    {false, {0, 0, 0}, {0, 0, 0}, "perspective at the origin"},
    {true, {0, 0, 0}, {0, 0, 0}, "orthographic at the origin"},
    {false, {5, 2, -3}, {0, 90, 0}, "perspective turned to +X"},
    {true, {5, 2, -3}, {20, -120, 0}, "orthographic turned and tilted"},
    {false, {-4, 10, 7}, {35, 200, 15}, "perspective turned, tilted and rolled"},
};

class CameraTest : public ::testing::Test {
protected:
    Camera* Make(const Lens& lens) {
        Camera* camera = AddCamera(runtime, lens.position, lens.euler);
        camera->orthographic = lens.orthographic;
        return camera;
    }
    Runtime runtime;
};

TEST_F(CameraTest, WorldToScreenKeepsRightRightAndUpUp) {
    for (const Lens& lens : lenses) {
        SCOPED_TRACE(lens.what);
        Camera* camera = Make(lens);
        const Transform& pose = camera->transform();
        // A point on the forward axis lands in the middle of the screen whatever the pose, which
        // gives one expected value for the whole table.
        glm::vec3 ahead = pose.Position() + pose.Forward() * 20.0f;

        ExpectNear(camera->WorldToScreenPoint(ahead), {640, 360, 20});
        glm::vec3 right = camera->WorldToScreenPoint(ahead + pose.Right());
        // The margin of 10 pixels tells a real shift from rounding. With a perspective lens the
        // half height at 20 m is 20 * tan(30) = 11.5 m over 360 pixels, so one metre is about 31
        // pixels and x comes out near 671.
        EXPECT_GT(right.x, 650.0f);
        EXPECT_NEAR(right.y, 360.0f, 1e-2f);
        glm::vec3 up = camera->WorldToScreenPoint(ahead + pose.Up());
        EXPECT_GT(up.y, 370.0f);
        EXPECT_NEAR(up.x, 640.0f, 1e-2f);
        EXPECT_LT(camera->WorldToScreenPoint(pose.Position() - pose.Forward() * 5.0f).z, 0.0f) << "behind";
    }
}

TEST_F(CameraTest, ViewEdgesLandOnTheScreenEdges) {
    Camera* perspective = AddCamera(runtime, {0, 0, 0});
    float halfHeight = 10 * std::tan(glm::radians(30.0f));  // at 10 m, vertical field of view 60
    ExpectNear(perspective->WorldToScreenPoint({0, halfHeight, 10}), {640, 720, 10});
    ExpectNear(perspective->WorldToScreenPoint({-halfHeight * 16 / 9, -halfHeight, 10}), {0, 0, 10});
    ExpectNear(perspective->WorldToViewportPoint({halfHeight * 16 / 9, 0, 10}), {1, 0.5f, 10}, 1e-5f);

    Camera* orthographic = AddCamera(runtime, {0, 0, -10});
    orthographic->orthographic = true;
    orthographic->orthographicSize = 5;
    orthographic->SetPixelSize(800, 400);
    EXPECT_FLOAT_EQ(orthographic->Aspect(), 2.0f);
    // Size 5 is the half height and the aspect is 2, so the half width is 10 and this point is the
    // top right corner. Its depth is 90 - (-10) = 100.
    ExpectNear(orthographic->WorldToScreenPoint({10, 5, 90}), {800, 400, 100});
    // Halfway from the centre to the left and bottom edges: 400 - 200 = 200 and 200 - 100 = 100.
    ExpectNear(orthographic->WorldToScreenPoint({-5, -2.5f, 0}), {200, 100, 10});
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreen) {
    const glm::vec3 screenPoints[] = {
        {640, 360, 20}, {0, 0, 1}, {1280, 720, 50}, {100, 600, 0.3f}, {900, 80, 999}};
    for (const Lens& lens : lenses) {
        SCOPED_TRACE(lens.what);
        Camera* camera = Make(lens);
        for (const glm::vec3& screen : screenPoints) {
            glm::vec3 world = camera->ScreenToWorldPoint(screen);
            ExpectNear(camera->WorldToScreenPoint(world), screen, 2e-2f);
            // The depth is the distance along the camera's forward axis.
            EXPECT_NEAR(glm::dot(world - camera->transform().Position(), camera->transform().Forward()),
                        screen.z, 1e-2f);
        }
        glm::vec3 world(3, -1, 12);
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world, 2e-2f);
        ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world, 2e-2f);
    }
}

TEST_F(CameraTest, ScreenRayStartsOnTheNearPlaneAndPassesThroughThePoint) {
    for (const Lens& lens : lenses) {
        SCOPED_TRACE(lens.what);
        Camera* camera = Make(lens);
        const Transform& pose = camera->transform();
        // The centre pixel's ray is the one whose origin can be compared with the camera position
        // for both kinds of lens, because orthographic rays through other pixels start beside the
        // axis.
        Ray centre = camera->ScreenPointToRay({640, 360, 0});
        ExpectNear(centre.origin, pose.Position() + pose.Forward() * camera->nearClipPlane);
        ExpectNear(centre.direction, pose.Forward());

        glm::vec3 target = pose.Position() + pose.Forward() * 30.0f + pose.Right() * 4.0f - pose.Up() * 2.0f;
        Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(target));
        // Projects the way to the target onto the ray and subtracts that way again; what remains
        // is the target's distance from the ray's line. This holds for a direction of length 1,
        // which the next check confirms.
        EXPECT_NEAR(glm::length(glm::vec3(glm::dot(target - ray.origin, ray.direction) * ray.direction) -
                                (target - ray.origin)),
                    0.0f, 1e-2f);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    }
}

TEST_F(CameraTest, PixelSizeNeverReachesZero) {
    Camera* camera = AddCamera(runtime, {0, 0, 0});
    EXPECT_FLOAT_EQ(camera->Aspect(), 1280.0f / 720.0f);
    // Zero and negative sizes both become 1. A height of zero would otherwise be a divisor in the
    // aspect and spoil the projection matrix.
    camera->SetPixelSize(0, -5);
    EXPECT_EQ(camera->PixelWidth(), 1);
    EXPECT_EQ(camera->PixelHeight(), 1);
    EXPECT_TRUE(std::isfinite(camera->ProjectionMatrix()[0][0]));
}

}  // namespace
}  // namespace Engine

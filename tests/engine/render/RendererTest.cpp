/*
 * Checks the world bounds of a renderer, whether a camera sees them, and which camera counts as
 * the main one. The scenes are built in code, each in a fresh Runtime, mostly with the AddCamera()
 * and AddRenderer() helpers. IsVisible() depends on the result of Camera::Main(), while
 * IsVisibleFrom() takes the camera to ask, so the visibility tests lean on the selection rules
 * that the CameraMain tests pin down. Several tests change a pose, a flag or the bounds and ask
 * again, which requires answers that follow the current state.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "RenderTestScene.h"

namespace Engine {
namespace {

using Testing::AddCamera;
using Testing::AddRenderer;
using Testing::ExpectNear;

TEST(Renderer, WorldBoundsFollowTheObjectAndItsParents) {
    Runtime runtime;
    GameObject* parent = runtime.CreateGameObject("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = runtime.CreateGameObject("Child", &parent->transform());
    child->transform().SetLocalPosition({0, 1, 0});
    child->transform().SetLocalEulerAngles({0, 90, 0});
    auto* renderer = child->AddComponent<Renderer>();
    renderer->localBounds = Bounds({0, 0, 1}, {1, 2, 4});

    // The box's long local z turns to world x under the yaw, then doubles with the parent's scale.
    Bounds world = renderer->WorldBounds();
    // The centre (0, 0, 1) yaws to (1, 0, 0), moves to (1, 1, 0) with the child, doubles to (2, 2,
    // 0) and ends at (12, 2, 0) with the parent. The size (1, 2, 4) becomes (4, 2, 1) and then (8,
    // 4, 2).
    ExpectNear(world.center, {12, 2, 0});
    ExpectNear(world.Size(), {8, 4, 2});
}

TEST(Renderer, IsVisibleOnlyInsideTheMainCamerasView) {
    Runtime runtime;
    Renderer* box = AddRenderer(runtime, {0, 0, 10});
    EXPECT_FALSE(box->IsVisible()) << "no camera, nothing is seen";

    Camera* camera = AddCamera(runtime, {0, 0, 0});
    EXPECT_TRUE(box->IsVisible());

    box->transform().SetPosition({0, 0, -10});
    EXPECT_FALSE(box->IsVisible()) << "moved behind the camera";

    camera->transform().SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(box->IsVisible()) << "the camera turned round to face it";

    box->SetEnabled(false);
    EXPECT_FALSE(box->IsVisible()) << "a disabled renderer is never seen";
    // Enabled again first, so that the inactive object is the sole reason for the next answer.
    box->SetEnabled(true);
    box->gameObject().SetActive(false);
    EXPECT_FALSE(box->IsVisible()) << "nor one on an inactive object";
}

TEST(Renderer, LargeBoundsStayVisibleWhileTheirCentreIsOutOfView) {
    Runtime runtime;
    AddCamera(runtime, {0, 0, 0});
    // A long road piece whose centre is behind the camera but whose far end reaches in front.
    Renderer* road = AddRenderer(runtime, {0, 0, -20}, {4, 1, 60});
    // The road spans z from -50 to 10. At a length of 30 it spans -35 to -5, entirely behind the
    // camera.
    EXPECT_TRUE(road->IsVisible());
    road->localBounds = Bounds(glm::vec3(0.0f), {4, 1, 30});
    EXPECT_FALSE(road->IsVisible());
}

TEST(Renderer, IsVisibleFromAskedCamera) {
    Runtime runtime;
    Camera* main = AddCamera(runtime, {0, 0, 0});
    // Untagged, so that it does not compete with the first camera for being the main one.
    Camera* rear = AddCamera(runtime, {0, 0, 0}, {0, 180, 0}, "Untagged");
    Renderer* behind = AddRenderer(runtime, {0, 0, -10});
    EXPECT_FALSE(behind->IsVisibleFrom(*main));
    EXPECT_TRUE(behind->IsVisibleFrom(*rear));
    EXPECT_FALSE(behind->IsVisible()) << "IsVisible asks the main camera only";
}

struct CameraSetUp {
    // The two flags differ: active belongs to the game object, enabled to the camera component.
    const char* tag;
    bool active;
    bool enabled;
};

struct MainCase {
    std::vector<CameraSetUp> cameras;  // created in this order
    int expected;                      // index into cameras, -1 for none
    const char* what;
};

TEST(CameraMain, PrefersTheFirstEnabledTaggedCamera) {
    const MainCase cases[] = {
        {{}, -1, "no camera"},
        {{{"Untagged", true, true}}, 0, "an untagged camera stands in"},
        {{{"Untagged", true, true}, {"MainCamera", true, true}},
         1,
         "the tagged one wins over an earlier one"},
        {{{"MainCamera", true, true}, {"MainCamera", true, true}}, 0, "the first tagged one"},
        {{{"MainCamera", true, false}, {"MainCamera", true, true}},
         1,
         "a disabled tagged camera is passed over"},
        {{{"MainCamera", false, true}, {"Untagged", true, true}}, 1, "so is one on an inactive object"},
        {{{"Untagged", true, false}, {"Untagged", true, true}}, 1, "stand-ins must be enabled too"},
        {{{"Untagged", false, true}}, -1, "only an inactive camera"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new runtime for each case, or cameras of earlier cases would be found too.
        Runtime runtime;
        std::vector<Camera*> made;
        for (const CameraSetUp& setUp : c.cameras) {
            Camera* camera = AddCamera(runtime, {0, 0, 0}, {}, setUp.tag);
            // Both flags are set after the camera was added, so the choice must rest on their
            // state at the time of asking.
            camera->SetEnabled(setUp.enabled);
            camera->gameObject().SetActive(setUp.active);
            made.push_back(camera);
        }
        // made has the same order as c.cameras, so the expected index picks the camera created for
        // that entry.
        EXPECT_EQ(Camera::Main(runtime), c.expected < 0 ? nullptr : made[c.expected]);
    }
}

TEST(CameraMain, FindsCamerasOnChildren) {
    Runtime runtime;
    GameObject* rig = runtime.CreateGameObject("Rig");
    GameObject* head = runtime.CreateGameObject("Head", &rig->transform());
    auto* camera = head->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(runtime), camera);
    head->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(runtime), camera);
    // Only the parent is switched off. The head keeps its own flag, but its camera no longer
    // counts.
    rig->SetActive(false);
    EXPECT_EQ(Camera::Main(runtime), nullptr);
}

}  // namespace
}  // namespace Engine

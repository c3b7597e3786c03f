/*
 * Loads small JSON scenes through the runtime and checks what reaches the Camera and Renderer
 * components. Load() writes the text to a temporary file, installs a scene source that reads it
 * and loads the scene at once, so the objects can be looked up by path right afterwards. One test
 * gives the fields explicitly and also follows them into a copy and back out to text; the other
 * leaves them out or gives the wrong type.
 */
#include "engine/render/RenderComponents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RenderTestScene.h"
#include "engine/core/SceneData.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

using Testing::ExpectNear;

/// Asks for the main camera while the scene is still waking up, as a game manager's Awake may.
class MainCameraProbe : public Component {
public:
    // Stores the result instead of checking it here, as the camera to compare with can be looked
    // up only once the scene has loaded.
    void Awake() override { found = Camera::Main(runtime()); }
    Camera* found = nullptr;
};

class RenderComponentsTest : public ::testing::Test {
protected:
    RenderComponentsTest() {
        RegisterRenderComponents(runtime.Components());
        runtime.Components().Register<MainCameraProbe>("MainCameraProbe", -100);
    }
    void Load(const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the scene is read.
        std::ofstream(file) << text;
        // The scene name is ignored: whatever name is loaded, the source reads this fixture's
        // file.
        runtime.SetSceneSource(
            [this](Runtime& rt, const std::string&) { return SceneData::LoadScene(rt, file); });
        ASSERT_TRUE(runtime.LoadSceneNow("GameScene"));
    }
    Engine::Testing::TempFolder folder{"kestrane-render"};
    // Built from folder, so it must stay declared after it.
    const std::filesystem::path file = folder / "scene.json";
    Runtime runtime;
};

TEST_F(RenderComponentsTest, SceneDataSetsCameraAndRendererFields) {
    Load(R"({"objects": [
        {"name": "Probe", "components": [{"type": "MainCameraProbe"}]},
        {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 8, "fieldOfView": 45,
                         "nearClipPlane": 1, "farClipPlane": 200, "backgroundColor": [0.1, 0.2, 0.3, 1],
                         "depth": 2}]},
        {"name": "Pickup", "position": [0, 0, 5],
         "components": [{"type": "Renderer", "localBounds": {"center": [0, 0.5, 0], "extents": [1, 0.5, 1]}}]}]})");

    auto* camera = runtime.Find("/Camera")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 1);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 200);
    EXPECT_FLOAT_EQ(camera->backgroundColor.z, 0.3f);
    EXPECT_FLOAT_EQ(camera->depth, 2);

    auto* pickup = runtime.Find("/Pickup")->GetComponent<Renderer>();
    ASSERT_NE(pickup, nullptr);
    ExpectNear(pickup->localBounds.center, {0, 0.5f, 0});
    // Position plus centre minus extents: (0, 0, 5) + (0, 0.5, 0) - (1, 0.5, 1) = (-1, 0, 4).
    ExpectNear(pickup->WorldBounds().Min(), {-1, 0, 4});
    // The camera at z = -10 looks along +z, so the box lies 14 to 16 units ahead, between the
    // planes at 1 and 200 and well inside the half height of 8.
    EXPECT_TRUE(pickup->IsVisible());

    // The probe comes before the camera in the scene text, so this also covers a search made from
    // an earlier object.
    EXPECT_EQ(runtime.Find("/Probe")->GetComponent<MainCameraProbe>()->found, camera)
        << "the main camera is found before its own OnEnable has run";

    // A copy carries the same configuration.
    GameObject* copy = runtime.Instantiate(*runtime.Find("/Pickup"));
    EXPECT_EQ(copy->GetComponent<Renderer>()->localBounds, pickup->localBounds);
    // Dumping the copy shows that the bounds can be written out again as well as read.
    EXPECT_NE(SceneData::Dump(*copy).find("\"extents\""), std::string::npos);
}

TEST_F(RenderComponentsTest, MissingFieldsKeepTheirDefaults) {
    // A text where a number belongs counts like a missing field: the scene still loads and
    // fieldOfView stays at 60.
    Load(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera", "fieldOfView": "wide"}]},
                         {"name": "Marker", "components": [{"type": "Renderer"}]}]})");
    auto* camera = runtime.Find("/Camera")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.3f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 1000);
    EXPECT_EQ(runtime.Find("/Marker")->GetComponent<Renderer>()->localBounds, Bounds());
}

}  // namespace
}  // namespace Engine

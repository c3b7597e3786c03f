/*
 * Loads objects from JSON templates and checks how mesh renderers share and copy materials, and
 * how their bounds and visibility follow the mesh, all without a window. The fixture registers the
 * component types first, then each template is written to a temporary folder, loaded into the
 * runtime and looked up by name. Tests work on the template itself or on instances of it, and step
 * a frame where a changed mesh has to be measured again. The world's look settings, the light and
 * the screen effects are read through the same path.
 */
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RenderTestScene.h"
#include "engine/core/SceneData.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenEffects.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

using Testing::ExpectNear;

/// A template folder of its own per test, removed afterwards.
class MeshRendererTest : public ::testing::Test {
protected:
    // Has to happen before a template is loaded, because the JSON names its components by type.
    MeshRendererTest() { RegisterRenderComponents(runtime.Components()); }

    // Writes the text to a file named after the template and loads the whole folder, so files from
    // earlier calls in the same test are read again. Callers give the file and the JSON the same
    // name.
    GameObject* LoadTemplate(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the folder is read.
        std::ofstream(folder / (name + ".json")) << text;
        SceneData::LoadTemplates(runtime, folder);
        return runtime.Templates().Get(name);
    }

    // Declaration order matters here: the folder path is taken from this member, and the render
    // system further down is built on the runtime above it.
    Engine::Testing::TempFolder temp{"kestrane-mesh"};
    const std::filesystem::path folder = temp.Path();
    Runtime runtime;
    RenderSystem renderSystem{runtime};
};

// The vertices span (0, 0, 0) to (2, 4, 6), which are the bounds expected later, and the colour
// has three numbers to exercise the default alpha.
constexpr const char* CrateTemplate = R"({"name": "Crate", "components": [
    {"type": "MeshFilter", "sharedMesh": {"vertices": [0,0,0, 2,0,0, 2,4,0, 0,4,6], "triangles": [0,1,2, 0,2,3]}},
    {"type": "MeshRenderer", "materials": [
        {"name": "Wood", "kind": "Unlit", "color": [0.5, 0.25, 0.1],
         "floats": {"_Blend": 0.5}, "colors": {"_EmissionColor": [1, 0, 0, 1]}}]}]})";

TEST_F(MeshRendererTest, MaterialsComeFromDataAndCopiesShareThemUntilOneAsksForItsOwn) {
    GameObject* crate = LoadTemplate("Crate", CrateTemplate);
    ASSERT_NE(crate, nullptr);
    Material* wood = crate->GetComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->name, "Wood");
    EXPECT_EQ(wood->kind, MaterialKind::Unlit);
    EXPECT_FLOAT_EQ(wood->color.g, 0.25f);
    EXPECT_FLOAT_EQ(wood->color.a, 1.0f) << "an RGB colour is opaque";
    EXPECT_FLOAT_EQ(wood->GetFloat("_Blend"), 0.5f);
    EXPECT_EQ(wood->GetColor("_EmissionColor"), glm::vec4(1, 0, 0, 1));
    // Reading a name that was never set gives zero instead of failing.
    EXPECT_FLOAT_EQ(wood->GetFloat("_Missing"), 0.0f);
    // The name _Color stands for the colour field itself, so setting it by name below changes what
    // is drawn.
    EXPECT_EQ(wood->GetColor("_Color"), wood->color);

    auto* first = runtime.Instantiate(*crate)->GetComponent<MeshRenderer>();
    auto* second = runtime.Instantiate(*crate)->GetComponent<MeshRenderer>();
    EXPECT_EQ(first->sharedMaterial(), wood);
    EXPECT_EQ(second->sharedMaterial(), wood);

    // The first call copies the shared material and puts the copy in this renderer's slot, so from
    // here on sharedMaterial() returns the copy too. The template and the second instance still
    // point at the original.
    Material& own = first->material();
    own.SetColor("_Color", {0, 1, 0, 1});
    own.SetFloat("_Blend", 1.0f);
    EXPECT_EQ(&own, &first->material()) << "asked twice, still one instance";
    EXPECT_NE(first->sharedMaterial(), wood);
    EXPECT_FLOAT_EQ(wood->color.g, 0.25f) << "the template keeps its material";
    EXPECT_FLOAT_EQ(second->sharedMaterial()->GetFloat("_Blend"), 0.5f);
    EXPECT_EQ(own.kind, MaterialKind::Unlit) << "the instance starts as a copy";

    // A copy of the object that made its own instance shares that instance, and may make its own.
    auto* third = runtime.Instantiate(first->gameObject())->GetComponent<MeshRenderer>();
    EXPECT_EQ(third->sharedMaterial(), &own);
    // Owning an instance is not carried over to the copied object. If it were, the third renderer
    // would hand out the first one's material and an edit would change both.
    EXPECT_NE(&third->material(), &own);

    std::string dump = SceneData::Dump(first->gameObject());
    EXPECT_NE(dump.find("\"_Blend\": 1.0"), std::string::npos) << dump;
}

TEST_F(MeshRendererTest, BadMaterialDataKeepsTheDefault) {
    // Each entry is wrong in its own way: text in place of an object, an unknown kind, a colour
    // with two numbers, text for a float and a number for a colour.
    for (const char* material : {R"("wood")", R"({"kind": "Shiny"})", R"({"color": [1, 0]})",
                                 R"({"floats": {"_Blend": "high"}})", R"({"colors": {"_Tint": 3}})"}) {
        SCOPED_TRACE(material);
        // The hash gives each case a distinct name without the quotes and braces of the material
        // text, which would not fit in a file name or inside the JSON string.
        std::string name = "Bad" + std::to_string(std::hash<std::string>{}(material));
        GameObject* object = LoadTemplate(
            name, R"({"name": ")" + name + R"(", "components": [{"type": "MeshRenderer", "materials": [)" +
                      material + "]}]}");
        ASSERT_NE(object, nullptr);
        auto& materials = object->GetComponent<MeshRenderer>()->sharedMaterials;
        // The bad entry keeps its place in the list as a null, so the slot count still matches the
        // data.
        ASSERT_EQ(materials.size(), 1u);
        EXPECT_EQ(materials[0], nullptr);
        EXPECT_NE(&object->GetComponent<MeshRenderer>()->material(), nullptr)
            << "a lit default is made on demand";
    }
}

TEST_F(MeshRendererTest, BoundsFollowTheMeshAndDriveVisibility) {
    Testing::AddCamera(runtime, {0, 0, -10});
    GameObject* crate = runtime.Instantiate(*LoadTemplate("Crate", CrateTemplate));
    crate->transform().SetPosition({0, 0, 5});
    auto* renderer = crate->GetComponent<MeshRenderer>();
    // No frame has run yet, so the bounds must already be measured when the object is
    // instantiated.
    ExpectNear(renderer->localBounds.Min(), {0, 0, 0});
    ExpectNear(renderer->localBounds.Max(), {2, 4, 6});
    EXPECT_TRUE(renderer->IsVisible());

    // The mesh moves far to the side; the next frame's animation moment measures it again.
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>(*crate->GetComponent<MeshFilter>()->sharedMesh);
    // Works on a copy, because the crate's mesh came from the template. The shift takes x from
    // 0..2 to 500..502, far outside a view about 15 m wide to each side at the crate's distance.
    for (glm::vec3& vertex : mesh->vertices) vertex.x += 500;
    mesh->MarkChanged();
    crate->GetComponent<MeshFilter>()->sharedMesh = mesh;
    runtime.Frame(1.0f / 60);
    ExpectNear(renderer->localBounds.Min(), {500, 0, 0});
    EXPECT_FALSE(renderer->IsVisible());

    // The crate's triangles stay as they were; their indices 0 to 3 still exist in the box's
    // longer vertex list.
    mesh->vertices = PrimitiveMeshes::Box({1, 1, 1})->vertices;
    mesh->MarkChanged();
    runtime.Frame(1.0f / 60);
    ExpectNear(renderer->localBounds.Max(), {0.5f, 0.5f, 0.5f});
    EXPECT_TRUE(renderer->IsVisible());
}

TEST_F(MeshRendererTest, BoundsHoldTheVerticesOfEveryRunOfTrianglesChanged) {
    GameObject* object = runtime.CreateGameObject("Marks");
    std::shared_ptr<Mesh> mesh = PrimitiveMeshes::Box({1, 1, 1});  // a face: 4 vertices of its own
    object->AddComponent<MeshFilter>()->sharedMesh = mesh;
    auto* renderer = object->AddComponent<MeshRenderer>();
    runtime.Frame(1.0f / 60);
    // Face n owns vertices 4n to 4n + 3 and indices 6n to 6n + 5, so face 1 moves vertices 4 to 7
    // and marks six indices from the sixth on.
    auto moveFace = [&](size_t face, const glm::vec3& by) {
        for (size_t i = face * 4; i < face * 4 + 4; ++i) mesh->vertices[i] += by;
        mesh->MarkTrianglesChanged({face * 6, 6});
    };
    moveFace(0, {20, 0, 0});
    runtime.Frame(1.0f / 60);
    EXPECT_GE(renderer->localBounds.Max().x, 20.5f) << "one run changed: the box grows to it";
    // Two runs between frames: the box is measured anew, not grown by the last run alone.
    moveFace(0, {-20, 0, 0});
    moveFace(1, {0, 0, -30});
    runtime.Frame(1.0f / 60);
    EXPECT_LE(renderer->localBounds.Min().z, -30.5f);
    // The first face went back to its place, so the maximum must shrink again. A box that could
    // only grow would still reach x = 20.5.
    ExpectNear(renderer->localBounds.Max(), {0.5f, 0.5f, 0.5f});
}

TEST_F(MeshRendererTest, WithoutAScreenAScreenshotWritesNothing) {
    RenderSystem* system = runtime.FindSystem<RenderSystem>();
    // The plain render system, which has no screen to read from, is the one the runtime finds, so
    // the request below goes to it.
    ASSERT_EQ(system, &renderSystem);
    system->CaptureScreenshot(folder / "shot.png");
    runtime.Frame(1.0f / 60);
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.png"));
}

TEST_F(MeshRendererTest, WorldLookComponentsReadTheirFields) {
    GameObject* world = LoadTemplate("World", R"({"name": "World", "components": [
        {"type": "RenderSettings", "skyColor": [0.1, 0.2, 0.3, 1], "ambientLight": [0.4, 0.4, 0.4, 1],
         "fog": true, "fogMode": 2, "fogDensity": 0.02, "fogStartDistance": 10, "fogEndDistance": 90}],
        "children": [{"name": "Sun", "rotation": [90, 0, 0],
                      "components": [{"type": "Light", "color": [1, 0.5, 0.5, 1], "intensity": 1.5}]},
                     {"name": "Eye", "components": [{"type": "ScreenEffects", "tintColor": [1, 0, 0, 1],
                                                     "tintStrength": 0.5, "grayscaleAmount": 0.25}]}]})");
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(RenderSettings::Current(runtime), nullptr) << "a template is not in play";
    GameObject* live = runtime.Instantiate(*world);
    RenderSettings* settings = RenderSettings::Current(runtime);
    ASSERT_EQ(settings, live->GetComponent<RenderSettings>());
    EXPECT_TRUE(settings->fog);
    // The JSON gives the mode as the number 2.
    EXPECT_EQ(settings->fogMode, FogMode::Exponential);
    EXPECT_FLOAT_EQ(settings->fogDensity, 0.02f);
    EXPECT_FLOAT_EQ(settings->fogEndDistance, 90);
    auto* sun = live->transform().Find("Sun")->gameObject().GetComponent<Light>();
    // A pitch of 90 degrees turns the light's forward axis from +Z to straight down.
    ExpectNear(sun->Direction(), {0, -1, 0});
    EXPECT_FLOAT_EQ(sun->intensity, 1.5f);
    auto* effects = live->transform().Find("Eye")->gameObject().GetComponent<ScreenEffects>();
    EXPECT_TRUE(effects->AnyActive());
    EXPECT_FLOAT_EQ(effects->grayscaleAmount, 0.25f);

    // A disabled component stops being the current one, and with no other settings in play the
    // lookup gives null, which callers have to expect.
    settings->SetEnabled(false);
    EXPECT_EQ(RenderSettings::Current(runtime), nullptr);
}

}  // namespace
}  // namespace Engine

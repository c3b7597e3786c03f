/*
 * Draws a small scene offscreen with the GL ES renderer, reads the pixels back and compares them
 * with expected colours. SetUp makes the renderer, then the scene, then sizes the target, and a
 * test renders by stepping the runtime one frame and reading the result. Probe positions mostly
 * come from projecting world points through the scene's own camera, so they follow its pose. Pixel
 * rows count from the bottom, which puts row 175 of 180 near the top, in the sky. Many tests
 * render, change the scene and render again, so they also cover what the renderer keeps between
 * frames.
 */
#include "engine/render/gl/GlRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "RenderTestScene.h"
#include "engine/platform/Window.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenEffects.h"
#include "engine/ui/UiDrawList.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "tests/support/OffscreenGlSuite.h"
#include "tests/support/PixelProbe.h"

namespace Engine {
namespace {

using Testing::ExpectColor;
using Testing::PixelAt;
using Testing::SaveArtifact;

constexpr glm::vec4 Sky{0.2f, 0.4f, 0.8f, 1.0f};
constexpr glm::vec4 Red{0.9f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 Green{0.1f, 0.8f, 0.2f, 1.0f};
constexpr glm::vec4 Yellow{1.0f, 0.9f, 0.0f, 1.0f};

/// The renderer's frames, drawn offscreen and read back.
class GlRendererTest : public Testing::OffscreenGlSuite {
protected:
    void SetUp() override {
        // The skip returns from SetUp and GoogleTest then leaves out the test body, so no test
        // runs with a null renderer or camera.
        if (!window) GTEST_SKIP() << "no GL ES context can be made here: " << openError;
        renderer = std::make_unique<GlRenderer>(runtime);
        BuildScene();
        renderer->SetTargetSize(window->DrawableSize());  // sizes the cameras, so after them
    }

    /// Camera 10 m behind and 3 m above the origin looking along +Z, tilted down; a lit red box ahead, an
    /// unlit green static box to the left, the sun from above and behind, a blue sky.
    void BuildScene() {
        // The tilt of 15 degrees roughly aims the camera at the origin, which lies 3 m below it
        // and 10 m ahead.
        camera = Testing::AddCamera(runtime, {0, 3, -10}, {15, 0, 0});
        GameObject* world = runtime.CreateGameObject("World");
        world->AddComponent<RenderSettings>()->skyColor = Sky;
        GameObject* sun = runtime.CreateGameObject("Sun");
        sun->transform().SetEulerAngles({50, 20, 0});
        sun->AddComponent<Light>();
        redBox = AddBox("RedBox", {0, 0, 0}, Red, MaterialKind::Lit, false);
        greenBox = AddBox("GreenBox", {-4, 0, 0}, Green, MaterialKind::Unlit, true);
    }

    GameObject* AddBox(const char* name, const glm::vec3& position, const glm::vec4& color, MaterialKind kind,
                       bool isStatic) {
        GameObject* box = runtime.CreateGameObject(name);
        box->SetStatic(isStatic);
        box->transform().SetPosition(position);
        // Edges of 2 m put the faces 1 m from the centre. That is why the tests probe a box at z =
        // -1, on the face turned to the camera.
        box->AddComponent<MeshFilter>()->sharedMesh = PrimitiveMeshes::Box({2, 2, 2});
        // Each box gets a material object of its own, so changing one box's colour leaves the
        // others as they are.
        auto material = std::make_shared<Material>();
        material->color = color;
        material->kind = kind;
        box->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        return box;
    }

    /// Renders one frame and reads it back before any swap.
    Image RenderFrame() {
        runtime.Frame(1.0f / 60);
        return renderer->ReadPixels();
    }

    // Truncates to the pixel that holds the point. It uses the camera's present pose and size, so
    // it matches a frame rendered with that same pose, and it relies on SetUp having given the
    // camera the target's size.
    glm::ivec2 PixelOf(const glm::vec3& world) const {
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        return {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    }

    // Declared before the renderer because members are destroyed in reverse order: the renderer
    // goes first, while the runtime it was built on still exists. The raw pointers below refer to
    // objects created through the runtime and are not deleted here.
    Runtime runtime;
    std::unique_ptr<GlRenderer> renderer;
    Camera* camera = nullptr;
    GameObject* redBox = nullptr;
    GameObject* greenBox = nullptr;
};

TEST_F(GlRendererTest, DrawsTheSceneParticlesAndCanvasWhereTheCameraShowsThem) {
    GameObject* sparks = runtime.CreateGameObject("Sparks");
    sparks->transform().SetPosition({4, 0, 0});
    auto* particles = sparks->AddComponent<ParticleSystem>();
    // Stopping the system leaves the single particle from Emit as the one to look for. With no
    // speed it stays at the object's position, and a size of 2 covers the probed pixel amply.
    particles->Stop();
    particles->startSpeed = 0;
    particles->startSize = 2;
    particles->startColor = {1, 1, 1, 1};
    particles->Emit(1);

    auto tile = std::make_shared<Image>(2, 2);
    // Four bytes per pixel in the order red, green, blue, alpha, so the tile is opaque cyan.
    for (size_t index = 0; index < tile->Pixels().size(); index += 4) {
        tile->Pixels()[index] = 0;
        tile->Pixels()[index + 1] = 255;
        tile->Pixels()[index + 2] = 255;
        tile->Pixels()[index + 3] = 255;
    }
    UiDrawList ui;
    // Appends one rectangle as four vertices, six indices and a command naming the texture, the
    // first index and the index count. Indices count from the start of the whole vertex list, so
    // they are offset by base: the second quad has base 4 and its indices start at 6.
    auto quad = [&](glm::vec2 low, glm::vec2 high, glm::vec4 color, std::shared_ptr<const Image> texture) {
        auto base = static_cast<uint32_t>(ui.vertices.size());
        ui.vertices.push_back({low, {0, 0}, color});
        ui.vertices.push_back({{high.x, low.y}, {1, 0}, color});
        ui.vertices.push_back({high, {1, 1}, color});
        ui.vertices.push_back({{low.x, high.y}, {0, 1}, color});
        // Pushed before the indices are added, since the present size of the index list is where
        // this quad's run begins.
        ui.commands.push_back({std::move(texture), static_cast<uint32_t>(ui.indices.size()), 6});
        ui.indices.insert(ui.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    quad({10, 10}, {40, 40}, Yellow, nullptr);
    quad({50, 10}, {80, 40}, {1, 1, 1, 1}, tile);
    // The renderer is handed a pointer to a local list, which is still alive when RenderFrame
    // draws it.
    renderer->SetUiDrawList(&ui);

    Image frame = RenderFrame();
    SaveArtifact(frame, "render_frame.png");
    // The fixed probe coordinates below assume this frame width, so another size ends the test
    // here.
    ASSERT_EQ(frame.Width(), 320);

    ExpectColor(PixelAt(frame, {160, 175}), Sky, 2.0f / 255, "the sky at the top");
    const glm::vec4 red = PixelAt(frame, PixelOf({0, 0, -1}));
    // The exact shade depends on the light, so the check is on proportions: the material's green
    // is 0.1 / 0.9 = 0.11 of its red, well under the limit of 0.3.
    EXPECT_GT(red.r, 0.4f) << "the lit box's front face";
    EXPECT_LT(red.g, red.r * 0.3f);
    EXPECT_LT(red.b, red.r * 0.3f);
    ExpectColor(PixelAt(frame, PixelOf({-4, 0, -1})), Green, 2.0f / 255, "the unlit static box, batched");
    ExpectColor(PixelAt(frame, PixelOf({4, 0, 0})), {1, 1, 1, 1}, 2.0f / 255, "the particle");
    ExpectColor(PixelAt(frame, {25, 25}), Yellow, 2.0f / 255, "the solid canvas quad");
    ExpectColor(PixelAt(frame, {65, 25}), {0, 1, 1, 1}, 2.0f / 255, "the textured canvas quad");
    ExpectColor(PixelAt(frame, {25, 60}), Sky, 2.0f / 255, "nothing above the quad");

    // Lit faces differ with their angle to the sun: the top and the front are not one colour.
    EXPECT_GT(std::abs(PixelAt(frame, PixelOf({0, 0.99f, -0.5f})).r - red.r), 0.02f);
}

TEST_F(GlRendererTest, ChangesShowInTheNextFrame) {
    RenderFrame();
    redBox->GetComponent<MeshRenderer>()->material().color = {0, 0, 1, 1};
    greenBox->GetComponent<MeshRenderer>()->material().color = Yellow;
    greenBox->transform().SetPosition({-4, 2, 0});
    runtime.Find("World")->GetComponent<RenderSettings>()->skyColor = {0, 0, 0, 1};
    Image frame = RenderFrame();
    ExpectColor(PixelAt(frame, {160, 175}), {0, 0, 0, 1}, 2.0f / 255, "the new sky");
    EXPECT_GT(PixelAt(frame, PixelOf({0, 0, -1})).b, 0.4f);
    ExpectColor(PixelAt(frame, PixelOf({-4, 2, -1})), Yellow, 2.0f / 255, "the moved static box");
    // The first frame builds the static batch; the move and the new colour before the second frame
    // together cost one more build.
    EXPECT_EQ(renderer->StaticBatchRebuilds(), 2);
    RenderFrame();
    EXPECT_EQ(renderer->StaticBatchRebuilds(), 2) << "nothing changed, nothing rebuilt";

    // A mesh edited in place (as skid marks are) shows its new shape once its version moves.
    Mesh& mesh = *redBox->GetComponent<MeshFilter>()->sharedMesh;
    // The box reached from -1 to 1, so after the shift it starts at x = 1.5 and the pixel at x = 0
    // shows the sky, black by now.
    for (glm::vec3& vertex : mesh.vertices) vertex.x += 2.5f;
    mesh.MarkChanged();
    frame = RenderFrame();
    ExpectColor(PixelAt(frame, PixelOf({0, 0, -1})), {0, 0, 0, 1}, 2.0f / 255, "where the box was");
    EXPECT_GT(PixelAt(frame, PixelOf({2.5f, 0, -1})).b, 0.4f);
}

TEST_F(GlRendererTest, AMeshChangedInARunOfTrianglesRedrawsThatRunAndKeepsTheRest) {
    // Two flat squares facing the camera, side by side, in one mesh (as skid marks share one).
    auto mesh = std::make_shared<Mesh>();
    // The left square owns vertices 0 to 3 and indices 0 to 5, the right one vertices 4 to 7 and
    // indices 6 to 11. Corners go round clockwise as the camera sees them, which makes this the
    // front side.
    for (float x : {-3.0f, 3.0f}) {
        const auto base = static_cast<int32_t>(mesh->vertices.size());
        for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1)}) {
            mesh->vertices.push_back({x + corner.x, 2 + corner.y, -3});
            mesh->colors.push_back(Yellow);
        }
        mesh->triangles.insert(mesh->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    GameObject* marks = runtime.CreateGameObject("Marks");
    marks->AddComponent<MeshFilter>()->sharedMesh = mesh;
    auto unlit = std::make_shared<Material>();
    unlit->kind = MaterialKind::Unlit;
    marks->AddComponent<MeshRenderer>()->SetSharedMaterial(unlit);
    // Draws the mesh once before it is edited, so the changes below update a mesh the renderer has
    // already drawn.
    RenderFrame();
    auto moveRight = [&](const glm::vec3& by, const glm::vec4& color) {
        for (size_t i = 4; i < 8; ++i) {
            mesh->vertices[i] += by;
            mesh->colors[i] = color;
        }
        // The range is a first entry and a count in the index list, not in triangles: six indices
        // from the sixth on are the right square's two triangles. The vertices must be edited
        // before the run is marked for the next frame.
        mesh->MarkTrianglesChanged({6, 6});
    };
    moveRight({0, 2, 0}, Green);
    Image frame = RenderFrame();
    ExpectColor(PixelAt(frame, PixelOf({-3, 2, -3})), Yellow, 2.0f / 255, "the left square as it was");
    ExpectColor(PixelAt(frame, PixelOf({3, 4, -3})), Green, 2.0f / 255, "the right square where it went");
    // The square covered y from 1 to 3 and now covers 3 to 5, so y = 1.2 lies where it used to be
    // and clear of where it is.
    ExpectColor(PixelAt(frame, PixelOf({3, 1.2f, -3})), Sky, 2.0f / 255, "where it was");
    // Two runs between frames: both show.
    for (size_t i = 0; i < 4; ++i) mesh->colors[i] = Red;
    mesh->MarkTrianglesChanged({0, 6});
    // A second run is marked before any frame has taken up the first. If the later mark replaced
    // the earlier one, the left square would still be yellow.
    moveRight({0, -2, 0}, Yellow);
    frame = RenderFrame();
    ExpectColor(PixelAt(frame, PixelOf({-3, 2, -3})), Red, 2.0f / 255, "the left square's run");
    ExpectColor(PixelAt(frame, PixelOf({3, 2, -3})), Yellow, 2.0f / 255, "the right square's run");
}

TEST_F(GlRendererTest, ScreenEffectsTintAndGreyTheImage) {
    auto* effects = camera->gameObject().AddComponent<ScreenEffects>();
    effects->grayscaleAmount = 1;
    Image grey = RenderFrame();
    glm::vec4 box = PixelAt(grey, PixelOf({-4, 0, -1}));
    EXPECT_NEAR(box.r, box.g, 2.0f / 255);
    EXPECT_NEAR(box.g, box.b, 2.0f / 255);
    // For the green box the weighted sum is 0.299 * 0.1 + 0.587 * 0.8 + 0.114 * 0.2 = 0.52. The
    // tolerance is one step wider than elsewhere in this test.
    EXPECT_NEAR(box.g, 0.299f * Green.r + 0.587f * Green.g + 0.114f * Green.b, 3.0f / 255);

    effects->grayscaleAmount = 0;
    effects->tintColor = {1, 0, 0, 1};
    effects->tintStrength = 1;
    Image tinted = RenderFrame();
    SaveArtifact(tinted, "render_tinted.png");
    // At full strength the tint multiplies the image, so the sky keeps its red of 0.2 and loses
    // green and blue.
    ExpectColor(PixelAt(tinted, {160, 175}), {Sky.r, 0, 0, 1}, 2.0f / 255, "the sky through a red tint");
}

TEST_F(GlRendererTest, TheChannelMixWeighsTheChannelsIntoEach) {
    auto* effects = camera->gameObject().AddComponent<ScreenEffects>();
    effects->channelWeights = {0.2f, 0.3f, 0.1f};
    effects->channelMix = 1;
    // One weighted sum feeds all three channels: 0.04 + 0.12 + 0.08 = 0.24. The weights add up to
    // 0.6 rather than 1, so the mix darkens as well as greys.
    const float grey = 0.2f * Sky.r + 0.3f * Sky.g + 0.1f * Sky.b;
    ExpectColor(PixelAt(RenderFrame(), {160, 175}), {grey, grey, grey, 1}, 2.0f / 255, "the sky mixed");
    // Half a mix is the average of the plain and the mixed colour: the sky's blue becomes (0.8 +
    // 0.24) / 2 = 0.52.
    effects->channelMix = 0.5f;
    ExpectColor(PixelAt(RenderFrame(), {160, 175}), (Sky + glm::vec4(grey)) * 0.5f, 2.0f / 255, "half mixed");
}

TEST_F(GlRendererTest, AReplacementShaderDrawsEverySurfaceAndAnUnknownNameTheirOwn) {
    const Image own = RenderFrame();
    camera->replacementShader = "Scanlines";
    const Image lined = RenderFrame();
    SaveArtifact(lined, "render_scanlines.png");
    const glm::ivec2 box = PixelOf({0, 0, -1});
    // Any three neighbouring rows hold exactly one multiple of 3, so both the darker and the
    // brighter shade are checked wherever the box lands.
    for (int row = box.y - 1; row <= box.y + 1; ++row) {
        const float shade = row % 3 == 0 ? 0.9f : 1.04f;  // every third row darker
        ExpectColor(PixelAt(lined, {box.x, row}), PixelAt(own, {box.x, row}) * shade, 2.0f / 255,
                    "the box, row " + std::to_string(row));
    }
    ExpectColor(PixelAt(lined, {160, 175}), Sky, 2.0f / 255, "the sky is no surface");
    camera->replacementShader = "NoSuchShader";
    // Compares every byte with the first frame, which works because nothing in this scene moves
    // from one frame to the next.
    EXPECT_TRUE(RenderFrame().Pixels() == own.Pixels());
}

TEST_F(GlRendererTest, FogHidesWhatIsFarAndLeavesWhatIsNearerThanItsStartAsItWas) {
    // About 50 m from the camera, well past the fog's end at 30 m.
    GameObject* far = AddBox("FarBox", {6, 0, 40}, Red, MaterialKind::Unlit, false);
    // Its front face is about 18 m away, so linear fog from 14 to 30 m covers roughly a quarter of
    // it: green rises from 0.1 to about 0.3, inside the limits checked below.
    GameObject* middle = AddBox("MiddleBox", {-3, 0, 9}, Red, MaterialKind::Unlit, false);
    const Image clear = RenderFrame();
    RenderSettings* settings = runtime.Find("World")->GetComponent<RenderSettings>();
    settings->fog = true;
    settings->fogColor = {0.8f, 0.8f, 0.8f, 1};
    settings->fogStartDistance = 14;  // the red box's faces are 9.5-12.5 m from the camera
    settings->fogEndDistance = 30;
    const Image linear = RenderFrame();
    SaveArtifact(linear, "render_fog.png");
    const glm::ivec2 near = PixelOf({0, 0, -1});
    // Compared byte for byte, without a tolerance: ahead of the start distance the fog must add
    // nothing at all.
    EXPECT_EQ(Testing::BytesAt(linear, near), Testing::BytesAt(clear, near))
        << "nearer than the start: untouched";
    ExpectColor(PixelAt(linear, PixelOf(far->transform().Position())), settings->fogColor, 2.0f / 255,
                "past the end: all fog");
    const glm::vec4 between = PixelAt(linear, PixelOf(middle->transform().Position() - glm::vec3(0, 0, 1)));
    EXPECT_GT(between.g, 0.1f) << "between start and end: part fog";
    EXPECT_LT(between.g, 0.7f) << "and part surface";

    // This mode has no start distance, so the near pixel that linear fog left alone has to change
    // now.
    settings->fogMode = FogMode::Exponential;
    settings->fogDensity = 0.05f;
    const glm::vec4 misted = PixelAt(RenderFrame(), near);
    EXPECT_GT(misted.g, PixelAt(clear, near).g + 0.1f) << "exponential fog reaches every distance";
    ExpectColor(PixelAt(RenderFrame(), {160, 175}), Sky, 2.0f / 255, "the sky is no surface");
}

TEST_F(GlRendererTest, TheSunCastsShadowsWhenAsked) {
    // Both boxes are taken out of play so that they neither cover the probed ground nor cast
    // shadows of their own.
    redBox->SetActive(false);
    greenBox->SetActive(false);
    GameObject* ground = runtime.CreateGameObject("Ground");
    ground->SetStatic(true);
    ground->AddComponent<MeshFilter>()->sharedMesh = PrimitiveMeshes::Plane(40);
    ground->AddComponent<MeshRenderer>();
    GameObject* floating = AddBox("Floating", {0, 2, 0}, Red, MaterialKind::Lit, false);
    // Makes the box 3 m wide and 1 m high, spanning y from 1.5 to 2.5. Under a vertical sun its
    // shadow reaches 1.5 m from the origin, so x = 0 is shaded and x = 3 is not, and the camera
    // can look in beneath it at the origin.
    floating->transform().SetLocalScale({1.5f, 0.5f, 1.5f});
    Light* sun = runtime.Find("Sun")->GetComponent<Light>();
    sun->transform().SetEulerAngles({90, 0, 0});  // straight down

    auto brightness = [&](const Image& image, const glm::vec3& world) {
        glm::vec4 color = PixelAt(image, PixelOf(world));
        return color.r + color.g + color.b;
    };
    Image plain = RenderFrame();
    // A baseline: with shadows off the two spots must match, or a later difference could come from
    // the shading instead of the shadow.
    EXPECT_NEAR(brightness(plain, {0, 0, 0}), brightness(plain, {3, 0, 0}), 2.0f / 255)
        << "no shadows asked for";
    sun->shadows = true;
    sun->shadowStrength = 1;
    Image shadowed = RenderFrame();
    SaveArtifact(shadowed, "render_shadow.png");
    EXPECT_LT(brightness(shadowed, {0, 0, 0}), brightness(shadowed, {3, 0, 0}) * 0.8f) << "under the box";
    EXPECT_NEAR(brightness(shadowed, {3, 0, 0}), brightness(plain, {3, 0, 0}), 2.0f / 255) << "in the sun";
}

// The isometric follow camera is orthographic and sits at the car, with a near plane behind it: on
// low ground its object ends up below the surfaces it shows. They stay lit all the same.
TEST_F(GlRendererTest, AnOrthographicCameraSeesTheSunlitGroundWhereverItsObjectSits) {
    redBox->SetActive(false);
    greenBox->SetActive(false);
    GameObject* ground = AddBox("Ground", {0, 0, 0}, {0.4f, 0.4f, 0.4f, 1}, MaterialKind::Lit, true);
    // Swaps the box's mesh for a wide flat plane and keeps the material AddBox made.
    ground->GetComponent<MeshFilter>()->sharedMesh = PrimitiveMeshes::Plane(400);
    runtime.Find("Sun")->transform().SetEulerAngles({90, 0, 0});  // straight down: the full light
    const Light& sun = *runtime.Find("Sun")->GetComponent<Light>();
    const glm::vec4 ambient = runtime.Find("World")->GetComponent<RenderSettings>()->ambientLight;
    // The sun meets the level ground head on, so its whole intensity counts and no angle factor
    // appears.
    const glm::vec4 lit = 0.4f * (ambient + sun.color * sun.intensity);

    camera->orthographic = true;
    camera->orthographicSize = 8;
    // The view axis is pitched 30 degrees and meets the ground at height / sin(30): 1 m ahead of
    // the object from 0.5 m up, but 3 m behind it from 1.5 m below. The negative near plane keeps
    // both in range.
    camera->nearClipPlane = -100;
    camera->farClipPlane = 300;
    camera->transform().SetEulerAngles({30, 45, 0});
    const glm::ivec2 centre = window->DrawableSize() / 2;
    for (float height : {0.5f, -1.5f}) {
        SCOPED_TRACE("the camera's object " + std::to_string(height) + " m from the ground");
        camera->transform().SetPosition({0, height, 0});
        ExpectColor(PixelAt(RenderFrame(), centre), lit, 3.0f / 255, "the ground in the sun");
    }
}

TEST_F(GlRendererTest, GameCodeCanAskForAScreenshotOfTheFinishedFrame) {
    const std::filesystem::path path =
        std::filesystem::path(KESTRANE_BINARY_DIR) / "test-artifacts" / "render_capture.png";
    std::filesystem::create_directories(path.parent_path());
    // A file left by an earlier run would fail the check that nothing is written yet, and could
    // later pass for the new one.
    std::filesystem::remove(path);
    RenderSystem* system = runtime.FindSystem<RenderSystem>();
    // Looking up the base type has to find the GL renderer, so game code can ask for a capture
    // without knowing which renderer runs.
    ASSERT_EQ(system, renderer.get());
    system->CaptureScreenshot(path);
    EXPECT_FALSE(std::filesystem::exists(path)) << "written once the frame is drawn";
    RenderFrame();

    int width = 0, height = 0, channels = 0;
    // The last argument forces four channels, which the offset arithmetic below depends on
    // whatever the file holds.
    stbi_uc* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << path;
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 180);
    // The file runs from the top down: its first row is the sky, and the box sits at its mirrored row.
    auto fileColor = [&](glm::ivec2 bottomUp) {
        // Row 175 from the bottom is row 180 - 1 - 175 = 4 of the file, so the sky probe at x =
        // 160 reads from byte (4 * 320 + 160) * 4 = 5760.
        const stbi_uc* p = pixels + (static_cast<size_t>(height - 1 - bottomUp.y) * width + bottomUp.x) * 4;
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    };
    ExpectColor(fileColor({160, 175}), Sky, 2.0f / 255, "the sky in the file");
    ExpectColor(fileColor(PixelOf({-4, 0, -1})), Green, 2.0f / 255, "the green box in the file");
    stbi_image_free(pixels);
}

TEST_F(GlRendererTest, OnlyFrontFacesAreDrawn) {
    // The red box stands where the sign goes and would hide it.
    redBox->SetActive(false);
    GameObject* sign = AddBox("Sign", {0, 0, 0}, Yellow, MaterialKind::Unlit, false);
    // The flat mesh faces up until it is turned, so a pitch of 90 sends its front to +Z and a
    // pitch of -90 to -Z, towards the camera.
    sign->GetComponent<MeshFilter>()->sharedMesh = PrimitiveMeshes::Plane(3);
    sign->transform().SetEulerAngles({90, 0, 0});  // the face turns to +Z, away from the camera
    ExpectColor(PixelAt(RenderFrame(), PixelOf({0, 0, 0})), Sky, 2.0f / 255, "its back");
    sign->transform().SetEulerAngles({-90, 0, 0});
    ExpectColor(PixelAt(RenderFrame(), PixelOf({0, 0, 0})), Yellow, 2.0f / 255, "its front");
}

TEST_F(GlRendererTest, OnlyVisibleRenderersCostDrawCalls) {
    RenderFrame();
    // The count covers the last frame alone, so it is read before another one is rendered.
    const int before = renderer->DrawCallsLastFrame();
    for (int index = 0; index < 20; ++index)
        AddBox("Behind", {0, 0, -50.0f - index}, Red, MaterialKind::Lit, false);
    RenderFrame();
    EXPECT_EQ(renderer->DrawCallsLastFrame(), before);
    // These 20 boxes have separate but equal materials and still share one call. It is an
    // additional call because the one static box so far is unlit and the lit red box is not
    // static.
    for (int index = 0; index < 20; ++index)
        AddBox("Scenery", {index - 10.0f, -3, 5}, Red, MaterialKind::Lit, true);
    RenderFrame();
    EXPECT_EQ(renderer->DrawCallsLastFrame(), before + 1) << "static scenery joins the lit batch's one call";
}

}  // namespace
}  // namespace Engine

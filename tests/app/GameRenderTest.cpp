#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/CaptureTour.h"
#include "app/GameSession.h"
#include "app/ScreenPilot.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "services/ScreenshotManager.h"
#include "tests/app/GlSessionDrawing.h"
#include "tests/support/OffscreenGlSuite.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TempFolder.h"
#include "vehicle/ButtonEventTrigger.h"
#include "vehicle/trails/Skidmarks.h"
#include "vehicle/trails/TrailEmitter.h"

namespace Kestrane::App {
namespace {

using Engine::Testing::ExpectColor;
using Engine::Testing::PixelAt;
using Engine::Testing::SaveArtifact;

/// The real game session drawn by the GL renderer, offscreen, with the in-game canvas over it.
class GameRenderTest : public Engine::Testing::OffscreenGlSuite {
protected:
    void SetUp() override {
        if (!window) GTEST_SKIP() << "no GL ES context can be made here: " << openError;
        options.headless = true;  // the null sound output; the drawing is the window's
        options.seed = 1;
        options.dataDir = folder.String();
        session = std::make_unique<GameSession>(options);
        gl = &DrawWithGl(*session);
    }
    void TearDown() override { session.reset(); }

    /// As a player: the terms accepted and the run started from the menu, through the countdown.
    bool PlayUntilRunning() {
        ScreenPilot screens;
        auto running = [] {
            GameManager* live = GameManager::Instance();
            return live && live->GameState() == GameManager::GameStates::Running;
        };
        for (int frame = 0; frame < 30 * 60 && !running(); ++frame) {
            screens.Press(session->Runtime());
            Frame();
        }
        return running();
    }

    /// One frame at the window's size, as the windowed game runs it.
    void Frame() {
        SizeFrame(*session, *gl, window->DrawableSize());
        session->Runtime().Frame(1.0f / 60);
    }

    Engine::Testing::TempFolder folder{"kestrane-game-render"};
    AppOptions options;
    std::unique_ptr<GameSession> session;
    Engine::GlRenderer* gl = nullptr;
};

/// The colour's share of each channel: the hue and saturation, whatever the light's strength.
glm::vec3 Chroma(const glm::vec4& color) {
    const float sum = color.r + color.g + color.b;
    return sum > 0 ? glm::vec3(color) / sum : glm::vec3(0);
}

void ExpectChroma(const glm::vec4& actual, const glm::vec4& expected, const std::string& what) {
    SCOPED_TRACE(what);
    const glm::vec3 a = Chroma(actual), e = Chroma(expected);
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(a[channel], e[channel], 0.07f) << "channel " << channel;
}

/// The colour of the mesh vertex of `object` nearest to `point` (the land is coloured by vertex).
glm::vec4 VertexColorNear(const Engine::GameObject& object, const glm::vec3& point) {
    auto* filter = object.GetComponent<Engine::MeshFilter>();
    auto* renderer = object.GetComponent<Engine::MeshRenderer>();
    if (!filter || !filter->sharedMesh || filter->sharedMesh->colors.empty() || !renderer)
        return glm::vec4(-1);
    const Engine::Mesh& mesh = *filter->sharedMesh;
    size_t nearest = 0;
    const glm::vec3 local = object.transform().InverseTransformPoint(point);
    for (size_t index = 1; index < mesh.vertices.size(); ++index) {
        if (glm::distance(mesh.vertices[index], local) < glm::distance(mesh.vertices[nearest], local))
            nearest = index;
    }
    return mesh.colors[nearest] * renderer->sharedMaterial()->color;
}

TEST_F(GameRenderTest, TheFrameShowsTheVehicleOnItsStartTheWorldAndTheSteeringButtons) {
    Engine::Runtime& runtime = session->Runtime();
    // The vehicle, placed on its start, settles on its wheels and the steering buttons fade once
    // the run is going.
    ASSERT_TRUE(PlayUntilRunning());
    GameManager* manager = GameManager::Instance();
    int stillFrames = 0;
    for (int frame = 0; frame < 240 && (stillFrames < 10 || frame < 120); ++frame) {
        Frame();
        Engine::GameObject* vehicle = manager->Player();
        auto* body = vehicle ? vehicle->GetComponent<Engine::Rigidbody>() : nullptr;
        stillFrames = body && glm::length(body->Velocity()) < 0.05f ? stillFrames + 1 : 0;
    }
    ASSERT_GE(stillFrames, 10) << "the vehicle came to rest on its start";
    Frame();
    const Engine::Image frame = gl->ReadPixels();
    SaveArtifact(frame, "game_frame.png");
    ASSERT_EQ(frame.Width(), window->DrawableSize().x);
    Engine::Camera* camera = Engine::Camera::Main(runtime);
    ASSERT_NE(camera, nullptr);

    // The vehicle's body: the isometric camera looks down on its roof.
    Engine::MeshRenderer* roof = nullptr;
    for (auto* part : manager->Player()->GetComponentsInChildren<Engine::MeshRenderer>())
        if (part->gameObject().Name() == "Roof") roof = part;
    ASSERT_NE(roof, nullptr);
    const Engine::Bounds bounds = roof->WorldBounds();
    const glm::vec3 roofTop = camera->WorldToScreenPoint(bounds.center + glm::vec3(0, bounds.extents.y, 0));
    const glm::vec4 body = PixelAt(frame, roofTop);
    ExpectChroma(body, roof->sharedMaterial()->color, "the vehicle's body colour at its roof");
    EXPECT_GT(body.r + body.g + body.b, 0.3f) << "lit, not in shadow";

    // The top of the frame: the orthographic view looks down at the land steeply enough that the
    // land fills it and no sky shows; the land's own colour must be there. Where the view reached
    // past the land, the sky's clear colour would.
    const glm::vec2 top(frame.Width() / 2.0f, frame.Height() - 2.0f);
    const Engine::RenderSettings* look = Engine::RenderSettings::Current(runtime);
    ASSERT_NE(look, nullptr);
    const auto land =
        Engine::PhysicsWorld::Of(runtime).Raycast(camera->ScreenPointToRay({top, 0}), 1000.0f,
                                                  Engine::LayerMask::GetMask(runtime.Layers(), {"GROUND"}));
    if (land) {
        const glm::vec4 ground = VertexColorNear(land->collider->gameObject(), land->point);
        ASSERT_GE(ground.a, 0) << land->collider->gameObject().Name() << " carries no vertex colours";
        ExpectChroma(PixelAt(frame, top), ground, "the land at the top of the frame");
        EXPECT_GT(glm::distance(Chroma(PixelAt(frame, top)), Chroma(body)), 0.1f)
            << "land and vehicle tell apart";
    } else {
        ExpectColor(PixelAt(frame, top), look->skyColor, 2.0f / 255, "the sky at the top of the frame");
    }

    // The steering buttons: their translucent colour over the scene, just inside their outer corners.
    gl->SetUiDrawList(nullptr);
    gl->Render();  // the same frame again, without the canvas
    const Engine::Image scene = gl->ReadPixels();
    int buttons = 0;
    for (auto* trigger : manager->GameUI->GetComponentsInChildren<ButtonEventTrigger>()) {
        const bool left = trigger->buttonType == ButtonEventTrigger::ButtonType::Left;
        const Engine::UI::ScreenQuad& quad =
            trigger->gameObject().GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        const glm::vec2 corner =
            left ? quad.Min() + glm::vec2(3, 3) : glm::vec2(quad.Max().x - 3, quad.Min().y + 3);
        EXPECT_LT(left ? corner.x : frame.Width() - corner.x, frame.Width() / 4.0f) << "in its own corner";
        EXPECT_LT(corner.y, frame.Height() / 4.0f) << "at the bottom";
        const glm::vec4 tint = trigger->gameObject().GetComponent<Engine::UI::Image>()->color;
        ASSERT_GT(tint.a, 0.1f);
        ASSERT_LT(tint.a, 0.9f) << "translucent";
        const glm::vec4 behind = PixelAt(scene, corner);
        ExpectColor(PixelAt(frame, corner), glm::mix(behind, tint, tint.a), 3.0f / 255,
                    std::string(left ? "left" : "right") + " steering button");
        ++buttons;
    }
    EXPECT_EQ(buttons, 2);
}

TEST_F(GameRenderTest, TheStallWarningAndASplashInTheWaterShow) {
    Engine::Runtime& runtime = session->Runtime();
    ASSERT_TRUE(PlayUntilRunning());
    GameManager* manager = GameManager::Instance();
    // An idle car on a desktop stands still: 5 s later the first warning rolls in.
    Engine::UI::Text* warning = nullptr;
    for (int frame = 0; frame < 6 * 60 && !warning; ++frame) {
        Frame();
        for (auto* text : manager->GameUI->GetComponentsInChildren<Engine::UI::Text>()) {
            if (text->gameObject().Name() == "ActualStuntText" && text->text == "Breaking down!")
                warning = text;
        }
    }
    ASSERT_NE(warning, nullptr) << "the stall warning is on the game interface";
    for (int frame = 0; frame < 20; ++frame) Frame();  // well into its clip
    SaveArtifact(gl->ReadPixels(), "stall_warning.png");

    // Dropped over a water jump's water: the splash where the car went in.
    Engine::GameObject* car = manager->Player();
    const glm::vec3 piece = car->transform().Position() + glm::vec3(0, 0, 60);
    runtime.Instantiate(*runtime.Templates().Get("GlacierWaterJump"), piece, glm::quat(1, 0, 0, 0));
    car->transform().SetPosition(piece + glm::vec3(29, 2, 0));
    car->GetComponent<Engine::Rigidbody>()->SetVelocity(glm::vec3(0));
    Engine::GameObject* splash = nullptr;
    for (int frame = 0; frame < 120 && !splash; ++frame) {
        Frame();
        splash = runtime.Find("WaterSplash(Clone)");
    }
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(manager->GameState(), GameManager::GameStates::Water);
    for (int frame = 0; frame < 20; ++frame) Frame();
    const Engine::Image frame = gl->ReadPixels();
    SaveArtifact(frame, "water_splash.png");
    // Spray rises above the surface where the car went in: whiter than the water around it.
    Engine::Camera* camera = Engine::Camera::Main(runtime);
    const glm::vec3 above =
        camera->WorldToScreenPoint(splash->transform().Position() + glm::vec3(0, 1.5f, 0));
    const glm::vec4 spray = PixelAt(frame, glm::vec2(above));
    EXPECT_GT(std::min({spray.r, spray.g, spray.b}), 0.5f) << "light spray, not the dark water";
}

TEST_F(GameRenderTest, AScreenshotLandsInThePicturesFolderWithItsPathOnScreen) {
    const std::filesystem::path pictures = folder.Path() / "Pictures";
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    ASSERT_TRUE(PlayUntilRunning());
    ScreenshotManager* screenshots = ScreenshotManager::Instance();
    ASSERT_NE(screenshots, nullptr);
    screenshots->SaveScreenshot();
    for (int frame = 0; frame < 20; ++frame) Frame();
    unsetenv("XDG_PICTURES_DIR");
    std::vector<std::filesystem::path> saved;
    for (const auto& entry : std::filesystem::directory_iterator(pictures / "Kestrane"))
        saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].filename().string().rfind("Kestrane-20", 0), 0u) << "named by date and time";
    EXPECT_GT(std::filesystem::file_size(saved[0]), 1000u);
    ASSERT_TRUE(screenshots->Note);
    EXPECT_TRUE(screenshots->Note->ActiveInHierarchy());
    EXPECT_EQ(screenshots->Note->GetComponent<Engine::UI::Text>()->text,
              "Screenshot saved to " + saved[0].string());
    SaveArtifact(gl->ReadPixels(), "screenshot_note.png");
    for (int frame = 0; frame < 4 * 60; ++frame) Frame();
    EXPECT_FALSE(screenshots->Note->ActiveInHierarchy()) << "for a moment only";
}

TEST_F(GameRenderTest, AfterASlideTheTyreRibbonsAndSkidMarksShowBehindTheCar) {
    ASSERT_TRUE(PlayUntilRunning());  // the terms' acceptance loads the scene anew
    GameManager* manager = GameManager::Instance();
    for (int frame = 0; frame < 90; ++frame) Frame();
    Engine::GameObject* car = manager->Player();
    // Thrown sideways: the rear tyres slide, and their skid detection lays the marks.
    car->GetComponent<Engine::Rigidbody>()->SetVelocity(car->transform().Right() * 7.0f +
                                                        car->transform().Forward() * 4.0f);
    Skidmarks* marks = Skidmarks::Instance();
    ASSERT_NE(marks, nullptr);
    for (int frame = 0; frame < 24; ++frame) Frame();
    int trails = 0;
    for (auto* emitter : car->GetComponentsInChildren<Vehicle::Trails::TrailEmitter>())
        trails += static_cast<int>(emitter->TrailCount());
    EXPECT_GE(trails, 2) << "both rear tyres laid a ribbon";
    EXPECT_GT(marks->NextIndex(), 10);
    SaveArtifact(gl->ReadPixels(), "slide_marks.png");
}

TEST_F(GameRenderTest, TheCaptureTourWritesFifteenPicturesNamedByTheirSizeAndCount) {
    const std::filesystem::path out = folder.Path() / "tour";
    std::filesystem::create_directories(out);
    std::ofstream(out / "screenshot_640x480_0.png") << "another size";  // numbered apart
    CaptureTour tour(out.string());
    int frames = 0;
    while (tour.Frame(session->Runtime()) && frames < 60 * 40) {
        Frame();
        ++frames;
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(out))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    const std::string size =
        std::to_string(window->DrawableSize().x) + "x" + std::to_string(window->DrawableSize().y);
    ASSERT_EQ(names.size(), 16u);
    for (int index = 0; index < 15; ++index) {
        const std::string name = "screenshot_" + size + "_" + std::to_string(index) + ".png";
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    EXPECT_NEAR(frames / 60.0f, 19, 3) << "about one a second after the track is built";
}

TEST_F(GameRenderTest, TheTrickPiecesShowWithTheCarOnThem) {
    options.world = "Meadow";
    session.reset();
    SetUp();
    Engine::Runtime& runtime = session->Runtime();
    ASSERT_TRUE(PlayUntilRunning());
    Engine::GameObject* car = GameManager::Instance()->Player();
    struct Case {
        const char* piece;
        glm::vec3 carAt;  // where the car stands on the piece, from its origin
        const char* picture;
    };
    // Each beside the track (60 m to its left), the car put on it and the camera left to follow.
    for (const Case& c : {Case{"MeadowRollRamp", {40, 3.8f, 0}, "trick_piece_roll_ramp.png"},
                          Case{"MeadowBankedTurn", {14, 0.6f, 0.6f}, "trick_piece_banked_turn.png"},
                          Case{"MeadowLoop", {25, 0.5f, 0.2f}, "trick_piece_loop.png"}}) {
        SCOPED_TRACE(c.piece);
        const glm::vec3 origin = car->transform().Position() + glm::vec3(0, 0, 60);
        Engine::GameObject* piece =
            runtime.Instantiate(*runtime.Templates().Get(c.piece), origin, glm::quat(1, 0, 0, 0));
        car->transform().SetPosition(origin + c.carAt);
        car->GetComponent<Engine::Rigidbody>()->SetVelocity(glm::vec3(0));
        for (int frame = 0; frame < 45; ++frame) Frame();
        const Engine::Image frame = gl->ReadPixels();
        SaveArtifact(frame, c.picture);
        // The road under the car shows, not the sky.
        Engine::Camera* camera = Engine::Camera::Main(runtime);
        const glm::vec3 road =
            camera->WorldToScreenPoint(car->transform().Position() + glm::vec3(6, -0.5f, 0));
        const glm::vec4 sky = runtime.Find("Meadow(Clone)")->GetComponent<Engine::RenderSettings>()->skyColor;
        const glm::vec4 seen = PixelAt(frame, glm::vec2(road));
        EXPECT_GT(glm::length(glm::vec3(seen) - glm::vec3(sky)), 0.2f) << "road, not sky";
        runtime.Destroy(piece);
    }
}

TEST_F(GameRenderTest, TrickTextsShowOnTheGameInterface) {
    ASSERT_TRUE(PlayUntilRunning());
    GameManager* manager = GameManager::Instance();
    Engine::GameObject* car = manager->Player();
    auto shownText = [&](const std::string& name) -> std::string {
        for (auto* text : manager->GameUI->GetComponentsInChildren<Engine::UI::Text>()) {
            if (text->gameObject().Name() == name && text->Enabled() && !text->text.empty())
                return text->text;
        }
        return {};
    };
    // Lifted 9 m and dropped: a jump, and a landing after a big drop cheered with an exclamation.
    car->transform().SetPosition(car->transform().Position() + glm::vec3(0, 9, 0));
    std::string cheer;
    for (int frame = 0; frame < 4 * 60 && cheer.empty(); ++frame) {
        Frame();
        cheer = shownText("ActualStuntText");
    }
    EXPECT_FALSE(cheer.empty()) << "an exclamation of the table rolls in";
    for (int frame = 0; frame < 20; ++frame) Frame();
    SaveArtifact(gl->ReadPixels(), "trick_exclamation.png");
    ASSERT_EQ(manager->GameState(), GameManager::GameStates::Running);

    // Thrown sideways at speed: the rear slides, the drift counter counts.
    for (int frame = 0; frame < 90; ++frame) Frame();
    car->GetComponent<Engine::Rigidbody>()->SetVelocity(glm::vec3(0.45f, 0, 0.9f) * 16.0f);
    std::string counter;
    for (int frame = 0; frame < 90 && counter.empty(); ++frame) {
        Frame();
        counter = shownText("Counter");
    }
    EXPECT_EQ(counter.rfind("DRIFT ", 0), 0u) << "the drift counter is on screen";
    for (int frame = 0; frame < 15; ++frame) Frame();
    SaveArtifact(gl->ReadPixels(), "trick_drift_counter.png");
}

}  // namespace
}  // namespace Kestrane::App

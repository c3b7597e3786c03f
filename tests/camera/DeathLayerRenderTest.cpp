#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/ScreenPilot.h"
#include "audio/AudioManager.h"
#include "camera/GrayscaleRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenEffects.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/UIParticle.h"
#include "game/GameHub.h"
#include "game/GameManager.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "tests/app/GlSessionDrawing.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TempFolder.h"
#include "ui/hud/ColorShader.h"

namespace Kestrane {
namespace {

using Engine::Testing::PixelAt;
using Engine::Testing::SaveArtifact;

constexpr glm::ivec2 Desktop{1280, 720};
constexpr glm::ivec2 Phone{2400, 1080};  // a 20:9 phone held sideways
constexpr glm::ivec2 FourByThree{1024, 768};

/// A window size and a seed that picks the world.
struct Case {
    glm::ivec2 size;
    int seed;
    const char* world;
};

/// The real session drawn by the GL renderer offscreen, in one window large enough for a phone's
/// landscape size; a frame is drawn at the size the test asks for, in the window's corner.
class DeathLayerRenderTest : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = Engine::Window::Open(
                     {.title = "Kestrane death test", .width = Phone.x, .height = Phone.y, .vsync = false},
                     openError)
                     .release();
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }
    void SetUp() override {
        if (!window) GTEST_SKIP() << "no GL ES context can be made here: " << openError;
        options.headless = true;  // the null sound output; the drawing is the window's
        options.seed = GetParam().seed;
        options.dataDir = folder.String();
        session = std::make_unique<App::GameSession>(options);
        gl = &DrawWithGl(*session);
    }
    void TearDown() override { session.reset(); }

    void Frame() {
        SizeFrame(*session, *gl, GetParam().size);
        session->Runtime().Frame(1.0f / 60);
    }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) Frame();
    }
    /// As a player: the terms accepted and the run started from the menu, through the countdown.
    bool PlayUntilRunning() {
        App::ScreenPilot screens;
        for (int frame = 0; frame < 30 * 60 && !Running(); ++frame) {
            screens.Press(session->Runtime());
            Frame();
        }
        return Running();
    }
    static bool Running() {
        GameManager* live = GameManager::Instance();
        return live && live->GameState() == GameManager::GameStates::Running;
    }
    /// Every part off at once: the vehicle dies as in a crash.
    static void Wreck() {
        Publish<Messages::BodyPartMessageRemove>(*GameManager::Instance(), std::string(Common::MESSAGE_ALL));
    }
    std::string Name(const std::string& what) const {
        const Case& param = GetParam();
        return "hud_death_" + what + "_" + param.world + "_" + std::to_string(param.size.x) + "x" +
               std::to_string(param.size.y) + ".png";
    }

    static inline Engine::Window* window = nullptr;
    static inline std::string openError;
    Engine::Testing::TempFolder folder{"kestrane-death-render"};
    App::AppOptions options;
    std::unique_ptr<App::GameSession> session;
    Engine::GlRenderer* gl = nullptr;
};

/// How far the picture is from grey around one row of the world, left and right of the vehicle
/// (which the camera keeps in the middle), clear of the HUD: the largest and the mean difference
/// between green and blue (the red wash of the death overlay adds only red).
struct Colourfulness {
    float most = 0, mean = 0;
};
Colourfulness ColourfulnessOfTheWorld(const Engine::Image& frame) {
    Colourfulness result;
    int count = 0;
    for (float x = 0.05f; x < 0.95f; x += 0.025f) {
        if (x > 0.38f && x < 0.62f) continue;
        for (float y : {0.40f, 0.42f, 0.44f}) {
            const glm::vec4 pixel = PixelAt(frame, {int(x * frame.Width()), int(y * frame.Height())});
            const float difference = std::abs(pixel.g - pixel.b);
            result.most = std::max(result.most, difference);
            result.mean += difference;
            ++count;
        }
    }
    result.mean /= float(count);
    return result;
}

/// Pixels of the death title's orange (every other column) within the rows of the overlay's band
/// (two thirds up the screen, above the wreck in the middle).
int TitlePixels(const Engine::Image& frame) {
    int count = 0;
    for (int y = int(0.6f * frame.Height()); y < int(0.75f * frame.Height()); ++y) {
        for (int x = 0; x < frame.Width(); x += 2) {
            const glm::vec4 pixel = PixelAt(frame, {x, y});
            if (pixel.r > 0.85f && pixel.g > 0.4f && pixel.g < 0.7f && pixel.b < 0.35f) ++count;
        }
    }
    return count;
}

TEST_P(DeathLayerRenderTest, AtTheWreckThePictureGreysUnderTheOverlayAndTheEndScreenSparkles) {
    ASSERT_TRUE(PlayUntilRunning());
    Frames(120);
    Engine::GameObject* camera = &Engine::Camera::Main(session->Runtime())->gameObject();
    Engine::Transform* found = session->Runtime().Find("/GameUI")->transform().Find("DeathLayer/DeathPanel");
    ASSERT_NE(found, nullptr);
    Engine::GameObject* panel = &found->gameObject();
    EXPECT_FALSE(panel->ActiveInHierarchy()) << "hidden during the run";
    const Engine::Image before = gl->ReadPixels();
    SaveArtifact(before, Name("before"));
    const int orangeInTheWorld = TitlePixels(before);  // the car and the cones share the colour
    EXPECT_GT(ColourfulnessOfTheWorld(before).mean, 0.02f) << "the world in its colours";

    std::vector<std::string> sounds;  // the clips the effect player is asked for from the death on
    Subscription heard;
    heard.Subscribe<AudioSourceMessage>(
        GameManager::Instance()->Messenger(),
        [&sounds](const AudioSourceMessage& message) { sounds.push_back(message.Content.audioClip->name); });
    Wreck();
    Frames(45);  // the overlay's clip has played; the tint started its fade 0.3 s after the death
    const Engine::Image wrecked = gl->ReadPixels();
    SaveArtifact(wrecked, Name("overlay"));
    EXPECT_TRUE(panel->ActiveInHierarchy());
    EXPECT_GT(TitlePixels(wrecked), orangeInTheWorld + wrecked.Width() * wrecked.Height() / 400)
        << "the title shows";
    const glm::vec4 band = PixelAt(wrecked, {wrecked.Width() / 50, int(0.67f * wrecked.Height())});
    EXPECT_LT(std::max({band.r, band.g, band.b}), 0.25f) << "the title's band is dark over any world";
    EXPECT_LT(ColourfulnessOfTheWorld(wrecked).most, 0.03f) << "the world behind has gone grey";
    const auto& effects = *camera->GetComponent<Engine::ScreenEffects>();
    EXPECT_FLOAT_EQ(effects.grayscaleAmount, 0.5f);
    EXPECT_FLOAT_EQ(effects.channelMix, 1.0f);

    // The flag is planted, its clip ends and the end screen comes with its sparks.
    Engine::GameObject* screen = nullptr;
    for (int frame = 0; frame < 20 * 60 && !screen; ++frame) {
        Frame();
        screen = session->Runtime().Find("/GameUI/GameEndScreen(Clone)");
    }
    ASSERT_NE(screen, nullptr);
    Frames(25);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "GameOver"), sounds.end()) << "the sparks' sound";
    SaveArtifact(gl->ReadPixels(), Name("endscreen"));
    const auto sparks = screen->GetComponentsInChildren<Engine::UI::UIParticle>();
    ASSERT_EQ(sparks.size(), 2u);
    for (const Engine::UI::UIParticle* system : sparks)
        EXPECT_GT(system->ParticleCount(), 20) << system->gameObject().Name();
}

/// The tint pass on its own: one world and size are enough.
class ColorShaderRenderTest : public DeathLayerRenderTest {};

TEST_P(ColorShaderRenderTest, ATintWithNoShaderPassesTheImageThroughUnchanged) {
    ASSERT_TRUE(PlayUntilRunning());
    Frames(30);
    Engine::GameObject& camera = Engine::Camera::Main(session->Runtime())->gameObject();
    auto* tint = camera.GetComponent<UI::ColorShader>();
    ASSERT_NE(tint, nullptr);
    tint->CurrentShader = "";
    tint->shaderEnabled = true;
    tint->TintColor = {0.1f, 0.1f, 0.1f, 1};
    tint->LateUpdate();
    gl->Render();
    const Engine::Image through = gl->ReadPixels();
    tint->SetEnabled(false);
    gl->Render();
    const Engine::Image without = gl->ReadPixels();
    EXPECT_TRUE(through.Pixels() == without.Pixels()) << "the same frame with and without the pass";

    tint->SetEnabled(true);
    tint->CurrentShader = UI::ColorShader::TintShader;
    tint->LateUpdate();
    gl->Render();
    EXPECT_FALSE(gl->ReadPixels().Pixels() == without.Pixels()) << "with its shader the tint shows";
}

INSTANTIATE_TEST_SUITE_P(Worlds, DeathLayerRenderTest,
                         ::testing::Values(Case{Desktop, 1, "Meadow"}, Case{Phone, 1, "Meadow"},
                                           Case{FourByThree, 5, "Dunes"}, Case{Phone, 6, "Glacier"}),
                         [](const auto& info) {
                             return std::string(info.param.world) + "_" + std::to_string(info.param.size.x) +
                                    "x" + std::to_string(info.param.size.y);
                         });

INSTANTIATE_TEST_SUITE_P(Meadow, ColorShaderRenderTest, ::testing::Values(Case{Desktop, 1, "Meadow"}));

}  // namespace
}  // namespace Kestrane

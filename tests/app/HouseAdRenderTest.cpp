/*
 * Plays a phone session in an offscreen window, opens the house interstitial and checks both the
 * presenter's state and the drawn pixels. The window is made once for the suite, while the session
 * and its data folder are new for each test. Frames advance by a fixed 1/60 s, so frame counts
 * stand for exact times: the ad must first load, then show, and then pass its delay.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/GameSession.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/PngFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/HouseAdPresenter.h"
#include "engine/ui/RectTransform.h"
#include "services/AdManager.h"
#include "tests/app/GlSessionDrawing.h"
#include "tests/support/TempFolder.h"

namespace Kestrane::App {
namespace {

/// The real session on a phone, drawn by the GL renderer in SDL's offscreen driver at a phone's
/// landscape size, with the house interstitial over it.
class HouseAdRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Set before the window opens, because SDL reads the variable when its video part starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = Engine::Window::Open(
                     {.title = "Kestrane ad test", .width = 960, .height = 540, .vsync = false}, openError)
                     .release();
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }
    void SetUp() override {
        if (!window) GTEST_SKIP() << "no GL ES context can be made here: " << openError;
        options.headless = true;
        options.seed = 3;
        options.platform = "android";
        dataDir = std::make_unique<Engine::Testing::TempFolder>("kestrane-house-ad-render");
        options.dataDir = dataDir->String();
        session = std::make_unique<GameSession>(options);
        gl = &DrawWithGl(*session);
    }
    // The session goes before the folder it works in, and while the suite's window still exists
    // for the renderer it owns. After a skipped SetUp both pointers are empty and the resets do
    // nothing.
    void TearDown() override {
        session.reset();
        dataDir.reset();
    }

    void Frame() {
        SizeFrame(*session, *gl, window->DrawableSize());
        session->Runtime().Frame(1.0f / 60);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // The point is cut down to whole pixels, four bytes each, with rows counted from the bottom.
    // In an image 960 wide (10.7, 2.3) becomes (10, 2), whose red byte is at (2 * 960 + 10) * 4 =
    // 7720. The point must lie inside the image; nothing checks it.
    static glm::vec4 At(const Engine::Image& image, glm::vec2 point) {
        const glm::ivec2 pixel(point);
        const uint8_t* p = &image.Pixels()[(static_cast<size_t>(pixel.y) * image.Width() + pixel.x) * 4];
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    }
    static void SaveArtifact(const Engine::Image& image, const std::string& name) {
        std::filesystem::path folder = std::filesystem::path(KESTRANE_BINARY_DIR) / "test-artifacts";
        std::filesystem::create_directories(folder);
        std::string error;
        ASSERT_TRUE(Engine::PngFile::Write(image, folder / name, error)) << error;
        std::printf("render test image: %s\n", (folder / name).string().c_str());
    }

    static inline Engine::Window* window = nullptr;
    static inline std::string openError;
    std::unique_ptr<Engine::Testing::TempFolder> dataDir;
    AppOptions options;
    std::unique_ptr<GameSession> session;
    // Borrowed from the session, which owns the renderer, so it is valid only as long as the
    // session.
    Engine::GlRenderer* gl = nullptr;
};

TEST_F(HouseAdRenderTest, TheInterstitialFillsTheScreenAndItsCloseButtonComesAfterTwoSeconds) {
    Frames(3);  // the ads initialise and load the first interstitial
    AdManager* ads = AdManager::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(ads->ShowAdmobInterstitial());
    // Half a second, well before the close button is due.
    Frames(30);
    auto* presenter = session->Runtime().FindObjectOfType<Engine::UI::HouseAdPresenter>();
    ASSERT_NE(presenter, nullptr);
    ASSERT_TRUE(presenter->IsShowing());
    EXPECT_EQ(presenter->CloseButton(), nullptr);
    const Engine::Image early = gl->ReadPixels();
    SaveArtifact(early, "house_ad_opening.png");

    // Together with the 30 frames before, 130 frames make about 2.17 seconds.
    Frames(100);  // past the close button's two seconds
    Engine::UI::Button* close = presenter->CloseButton();
    ASSERT_NE(close, nullptr);
    const Engine::Image shown = gl->ReadPixels();
    SaveArtifact(shown, "house_ad.png");

    // The panel's deep blue covers the world; the close button is white in the top right corner.
    const glm::vec2 size = window->DrawableSize();
    const glm::vec4 middle = At(shown, size * glm::vec2(0.2f, 0.45f));
    EXPECT_NEAR(middle.b, 0.27f, 0.05f);
    EXPECT_NEAR(middle.r, 0.09f, 0.05f);
    const auto& rect = close->gameObject().GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    // The sample is taken above the button's centre by 35% of its height, 14 pixels for a height
    // of 40, so it lands near the upper edge and not on whatever is drawn in the middle.
    const glm::vec2 button =
        (rect.Min() + rect.Max()) / 2.0f + glm::vec2(0, rect.Max().y - rect.Min().y) * 0.35f;
    EXPECT_GT(At(shown, button).r, 0.85f) << "the close button shows";
    EXPECT_GT(rect.Min().x, size.x * 0.6f);
    EXPECT_GT(rect.Min().y, size.y * 0.6f);
    // The same point in the earlier image has to be dark, which proves that the white comes from
    // the button and not from the panel.
    const glm::vec4 early_at_button = At(early, button);
    EXPECT_LT(early_at_button.r, 0.3f) << "no close button before its delay";
}

}  // namespace
}  // namespace Kestrane::App

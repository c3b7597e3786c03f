// A new player's first two runs, drawn offscreen by the GL renderer and played with a finger on
// the canvas buttons: the terms on the first start, the main menu, the vehicle chooser, the
// settings and about panels, the countdown, the run, the pause panel, a restart, the end screen
// and the next run with the chosen vehicle in another world. Every screen is kept as a PNG in
// build/test-artifacts/ (screen_<size>_<step>.png), on a desktop window and on a phone held sideways.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/HouseAdPresenter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "tests/app/WindowedSessionTest.h"
#include "tests/support/PixelProbe.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::App {
namespace {

using GameStates = GameManager::GameStates;

struct ScreenSize {
    const char* name;
    int width;
    int height;
    const char* platform;
    const char* language;  // the system's, as LANG gives it
};

class ScreenWalkTest : public WindowedSessionTest<ScreenSize> {
protected:
    void SetUp() override {
        const ScreenSize& size = GetParam();
        if (!OpenWindow("Kestrane screens", size.width, size.height, size.language))
            GTEST_SKIP() << "no GL ES context can be made here: " << openError;
        options.seed = 3;
        options.platform = size.platform;
        StartSession();
    }

    Engine::Runtime& Runtime() { return session->Runtime(); }

    void Frame() {
        SizeToWindow();
        Runtime().Frame(1.0f / 60);
    }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) Frame();
    }
    bool FramesUntil(const std::function<bool()>& done, int most) {
        for (int frame = 0; frame < most && !done(); ++frame) Frame();
        return done();
    }
    /// The loading screen has faded out and gone (until then it covers the screen and takes the taps).
    bool Loaded() { return Runtime().FindWithTag(Common::TAG_LOADINGSCREEN) == nullptr; }
    static bool InState(GameStates state) {
        GameManager* manager = GameManager::Instance();
        return manager && manager->GameState() == state;
    }

    void Shot(const std::string& step) {
        Frame();
        Engine::Testing::SaveArtifact(gl->ReadPixels(),
                                      "screen_" + std::string(GetParam().name) + "_" + step + ".png");
    }

    /// The live button that calls `operation` (and, if given, sits on an object of that name); of
    /// several, the last made (the panel on top).
    Engine::UI::Button* ButtonCalling(const std::string& operation, const std::string& objectName = "") {
        Engine::UI::Button* found = nullptr;
        for (Engine::GameObject* root : Runtime().RootObjects()) {
            for (auto* button : root->GetComponentsInChildren<Engine::UI::Button>()) {
                if (!objectName.empty() && button->gameObject().Name() != objectName) continue;
                for (const auto& call : button->clickCalls)
                    if (call.operation == operation) found = button;
            }
        }
        return found;
    }

    /// A finger taps the button where it shows; false when it is not there or something covers it.
    bool Tap(const std::string& operation, const std::string& objectName = "") {
        return Tap(ButtonCalling(operation, objectName));
    }
    bool Tap(Engine::UI::Button* button) {
        if (!button) return false;
        const Engine::UI::ScreenQuad& quad =
            button->gameObject().GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        const glm::vec2 centre = (quad.Min() + quad.Max()) / 2.0f;
        auto* canvases = Runtime().FindSystem<Engine::UI::CanvasSystem>();
        if (canvases->ButtonAt(centre) != button) return false;
        Runtime().Input().AddPointerEvent({Engine::PointerEvent::Kind::Down, 9, centre});
        Frame();
        Runtime().Input().AddPointerEvent({Engine::PointerEvent::Kind::Up, 9, centre});
        Frame();
        return true;
    }

    /// Every text on screen fits its box: a label whose words run past its rectangle is cut off or
    /// spills over its neighbours on a screen of this size.
    void ExpectTextsFit(const std::string& step) {
        for (Engine::GameObject* root : Runtime().RootObjects()) {
            for (auto* text : root->GetComponentsInChildren<Engine::UI::Text>()) {
                auto* rect = text->gameObject().GetComponent<Engine::UI::RectTransform>();
                if (!rect || text->text.empty()) continue;
                const glm::vec2 size = rect->Size();
                // DejaVu's average advance is about 0.55 em; wrapped texts need lines for it all.
                const float width = 0.55f * text->fontSize * static_cast<float>(text->text.size());
                const float lines =
                    text->wrap ? std::max(1.0f, std::ceil(width / std::max(size.x, 1.0f))) : 1.0f;
                const float explicitLines =
                    static_cast<float>(std::count(text->text.begin(), text->text.end(), '\n'));
                const float height = (lines + explicitLines) * text->fontSize * 1.15f;
                if (!text->wrap) {
                    EXPECT_LE(width, size.x * 1.15f)
                        << step << ": \"" << text->text << "\" is wider than its label "
                        << text->gameObject().Name();
                }
                EXPECT_LE(height, size.y * 1.35f + text->fontSize)
                    << step << ": \"" << text->text << "\" is taller than its label "
                    << text->gameObject().Name();
            }
        }
    }

    /// On a phone, a run whose end screen is due an interstitial (two more runs as good as
    /// played): the house ad over the end screen, its close button after two seconds, and the next
    /// run's load once it is closed.
    void ThirdRunEndsInTheHouseAd() {
        GameManager::Instance()->GameSettings.RunCount = 2;
        ASSERT_TRUE(FramesUntil([this] { return Loaded(); }, 10 * 60));
        Frames(30);  // the main panel's opening clip
        ASSERT_TRUE(Tap("StartGame"));
        ASSERT_TRUE(FramesUntil([] { return InState(GameStates::Running); }, 5 * 60));
        Frames(60);
        Runtime().Input().PressKey(Engine::Key::Escape);
        Frame();
        Runtime().Input().ReleaseKey(Engine::Key::Escape);
        Frames(20);
        ASSERT_TRUE(Tap("RestartGame"));
        ASSERT_TRUE(FramesUntil([this] { return ButtonCalling("GameEndClose") != nullptr; }, 10 * 60));
        Frames(40);
        const int loads = Runtime().SceneLoadCount();
        ASSERT_TRUE(Tap("GameEndClose"));
        auto* ad = Runtime().FindObjectOfType<Engine::UI::HouseAdPresenter>();
        ASSERT_TRUE(ad);
        ASSERT_TRUE(FramesUntil([ad] { return ad->IsShowing(); }, 10));
        Frames(30);
        Shot("12_house_ad_opening");
        ExpectTextsFit("house ad");
        ASSERT_TRUE(FramesUntil([ad] { return ad->CloseButton() != nullptr; }, 3 * 60));
        Frames(10);
        Shot("13_house_ad");
        EXPECT_EQ(Runtime().SceneLoadCount(), loads) << "the next run waits for the ad";
        ASSERT_TRUE(Tap(ad->CloseButton()));
        ASSERT_TRUE(FramesUntil([&] { return Runtime().SceneLoadCount() != loads; }, 10));
    }
};

TEST_P(ScreenWalkTest, ANewPlayerGoesFromTheTermsThroughARunToTheNextRun) {
    ASSERT_TRUE(FramesUntil([] { return InState(GameStates::TOS); }, 10 * 60))
        << "the terms on a first start";
    Shot("0_loading");
    ASSERT_TRUE(FramesUntil([this] { return Loaded(); }, 60));
    Shot("1_terms");
    ExpectTextsFit("terms");
    ASSERT_TRUE(Tap("OkClick"));
    ASSERT_TRUE(FramesUntil([] { return InState(GameStates::MainMenu); }, 10 * 60)) << "accepted: the menu";
    ASSERT_TRUE(FramesUntil([this] { return Loaded(); }, 60));
    Frames(40);
    Shot("2_main_menu");
    ExpectTextsFit("main menu");

    ASSERT_TRUE(Tap("CarChangerOpen"));
    Frames(20);
    Shot("3_vehicle_chooser");
    ExpectTextsFit("vehicle chooser");
    const std::string before = GameManager::Instance()->Player()->Name();
    ASSERT_TRUE(Tap("OnClick", before.starts_with("Buggy") ? "Truck" : "Buggy")) << "the other vehicle";
    ASSERT_TRUE(Tap("OnClick", "ConfirmButton"));
    Frames(30);
    const std::string chosen = GameManager::Instance()->Player()->Name();
    EXPECT_NE(chosen, before) << "the other vehicle stands at the start";
    Shot("4_other_vehicle");

    ASSERT_TRUE(Tap("PauseButton", "SettingsButton"));
    Frames(20);
    Shot("5_settings");
    ExpectTextsFit("settings");
    ASSERT_TRUE(Tap("AboutShow", "AboutButton"));
    Frames(20);
    Shot("6_about");
    ExpectTextsFit("about");
    ASSERT_TRUE(Tap("AboutClose"));
    ASSERT_TRUE(Tap("PauseClose"));
    EXPECT_TRUE(InState(GameStates::MainMenu)) << "the settings panel leaves the menu as it was";

    ASSERT_TRUE(Tap("StartGame"));
    EXPECT_TRUE(InState(GameStates::StartCountdown));
    Frames(40);
    Shot("7_countdown");
    ASSERT_TRUE(FramesUntil([] { return InState(GameStates::Running); }, 5 * 60));
    Frames(120);
    Shot("8_running");

    Runtime().Input().PressKey(Engine::Key::Escape);
    Frame();
    Runtime().Input().ReleaseKey(Engine::Key::Escape);
    Frames(20);
    EXPECT_TRUE(InState(GameStates::Pause)) << "Escape pauses";
    Shot("9_pause");
    ASSERT_TRUE(Tap("RestartGame"));
    ASSERT_TRUE(FramesUntil([this] { return ButtonCalling("GameEndClose") != nullptr; }, 10 * 60))
        << "the restart ends the run through the end screen";
    Frames(40);
    Shot("10_end_screen");
    ExpectTextsFit("end screen");
    const std::string firstWorld = GameManager::Instance()->CurrentGameWorld->Name();
    const int loads = Runtime().SceneLoadCount();
    ASSERT_TRUE(Tap("GameEndClose"));
    ASSERT_TRUE(FramesUntil([&] { return Runtime().SceneLoadCount() != loads; }, 60));
    Frames(20);
    Shot("11_next_loading");
    ASSERT_TRUE(FramesUntil([] { return InState(GameStates::MainMenu); }, 10 * 60));
    GameManager* manager = GameManager::Instance();
    EXPECT_NE(manager->CurrentGameWorld->Name(), firstWorld) << "another world";
    EXPECT_EQ(manager->Player()->Name(), chosen) << "with the chosen vehicle";
    EXPECT_EQ(manager->GameSettings.RunCount, 1);
    if (std::string(GetParam().platform) == "android") ThirdRunEndsInTheHouseAd();
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenWalkTest,
                         ::testing::Values(ScreenSize{"desktop", 1280, 720, "desktop", "C.UTF-8"},
                                           ScreenSize{"phone", 2400, 1080, "android", "C.UTF-8"},
                                           ScreenSize{"window", 1024, 768, "desktop", "C.UTF-8"},
                                           ScreenSize{"german_phone", 2340, 1080, "android", "de_DE.UTF-8"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Kestrane::App

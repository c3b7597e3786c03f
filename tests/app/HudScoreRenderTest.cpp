// The score and progress displays of a real run, drawn offscreen by the GL renderer at a desktop
// window, a phone held sideways (in German) and a 4:3 window, each on another world: the score panel
// from the first frame of the run, then the autopilot drives for tricks until a track section is
// cleared and its banner shows and until a level is completed; then the outstanding banner is
// requested as a big jump requests it. The drives run without the battery, so every picture is of
// the run. The frames are kept in build/test-artifacts/ (hud_score_<size>_<step>.png).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/Autopilot.h"
#include "app/ScreenPilot.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameHub.h"
#include "game/GameManager.h"
#include "tests/app/WindowedSessionTest.h"
#include "tests/support/PixelProbe.h"

namespace Kestrane::App {
namespace {

using GameStates = GameManager::GameStates;

struct HudCase {
    const char* name;
    int width;
    int height;
    const char* platform;
    const char* world;
    int seed;
    const char* language;      // the system's, as LANG gives it
    const char* sectionTitle;  // how the track banner's text begins in that language
};

void PrintTo(const HudCase& size, std::ostream* out) {
    *out << size.name;
}

class HudScoreRenderTest : public WindowedSessionTest<HudCase> {
protected:
    void SetUp() override {
        const HudCase& size = GetParam();
        if (!OpenWindow("Kestrane HUD", size.width, size.height, size.language))
            GTEST_SKIP() << "no GL ES context can be made here: " << openError;
        options.seed = size.seed;
        options.platform = size.platform;
        options.world = size.world;
        // The drives between the pictures take longer than a battery lasts without its pick-ups.
        options.battery = false;
        StartSession();
    }

    /// One frame as the windowed game runs it; a quick one draws the world into a quarter of the
    /// window (same shape, so the same view), for the long drives between the pictures.
    void Frame(bool quick = false) {
        gl->SetTargetSize(quick ? window->DrawableSize() / 4 : window->DrawableSize());
        session->Canvases().SetScreenSize(window->DrawableSize());
        session->Runtime().Frame(1.0f / 60);
    }
    /// As a player: the terms accepted and the run started from the menu, through the countdown.
    bool PlayUntilRunning() {
        ScreenPilot screens;
        for (int frame = 0; frame < 30 * 60 && !Running(); ++frame) {
            screens.Press(session->Runtime());
            Frame();
        }
        return Running();
    }
    static bool Running() {
        GameManager* manager = GameManager::Instance();
        return manager && manager->GameState() == GameStates::Running;
    }
    /// Drives for tricks until `done`, at most `seconds` of the run; whether it came.
    bool DriveUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < seconds * 60 && Running() && !done(); ++frame) {
            autopilot.Drive(session->Runtime());
            Frame(true);
        }
        return done();
    }
    /// A full frame of the window, kept as a picture.
    void Shot(const std::string& step) {
        EXPECT_TRUE(Running()) << "the run is over before the picture " << step;
        Frame();
        Engine::Testing::SaveArtifact(gl->ReadPixels(),
                                      "hud_score_" + std::string(GetParam().name) + "_" + step + ".png");
    }

    /// The object at `path` below GameUI, or null.
    static Engine::GameObject* Hud(const std::string& path) {
        Engine::Transform* found = GameManager::Instance()->GameUI->transform().Find(path);
        return found ? &found->gameObject() : nullptr;
    }
    static Engine::UI::Text* Label(const std::string& path) {
        Engine::GameObject* object = Hud(path);
        return object ? object->GetComponent<Engine::UI::Text>() : nullptr;
    }
    /// The live copy of a banner template on the game canvas once it has come in (faded in, its
    /// entrance over), or null.
    static Engine::GameObject* BannerShowing(const std::string& templateName) {
        for (Engine::Transform* child : GameManager::Instance()->GameUI->transform().Children()) {
            Engine::GameObject& banner = child->gameObject();
            if (banner.Name() != templateName + "(Clone)" || banner.IsDestroyed()) continue;
            auto* group = banner.GetComponent<Engine::UI::CanvasGroup>();
            auto* animation = banner.GetComponent<Engine::Animation>();
            Engine::AnimationState* clip = animation ? animation->State(animation->clip) : nullptr;
            if (group && group->alpha > 0.99f && clip && clip->Time() > 0.4f) return &banner;
        }
        return nullptr;
    }
    static bool Apart(const Engine::UI::ScreenQuad& a, const Engine::UI::ScreenQuad& b) {
        return a.Max().x <= b.Min().x || b.Max().x <= a.Min().x || a.Max().y <= b.Min().y ||
               b.Max().y <= a.Min().y;
    }
    static const Engine::UI::ScreenQuad& Quad(Engine::GameObject& element) {
        return element.GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    }
    /// The element lies on the screen, clear of the steering, pause and mute buttons and the dashboard.
    void ExpectOnScreenAndClear(Engine::GameObject& element, const std::string& what) {
        SCOPED_TRACE(what);
        const Engine::UI::ScreenQuad& quad = Quad(element);
        const glm::vec2 screen(window->DrawableSize());
        EXPECT_GE(quad.Min().x, 0);
        EXPECT_GE(quad.Min().y, 0);
        EXPECT_LE(quad.Max().x, screen.x);
        EXPECT_LE(quad.Max().y, screen.y);
        for (const char* button : {"SteerLeft", "SteerRight", "PauseButton", "MuteButton", "Hud/Dashboard",
                                   "Hud/Dashboard/Tacho"}) {
            Engine::GameObject* other = Hud(button);
            ASSERT_NE(other, nullptr) << button;
            EXPECT_TRUE(Apart(quad, Quad(*other))) << "overlaps " << button;
        }
    }

    Autopilot autopilot{"tricks"};
};

TEST_P(HudScoreRenderTest, TheScoreLevelAndBannersShowDuringARun) {
    ASSERT_TRUE(PlayUntilRunning());
    GameManager* manager = GameManager::Instance();
    Frame();
    Engine::UI::Text* score = Label("Hud/ScorePanel/Score");
    Engine::UI::Text* level = Label("Hud/ScorePanel/LevelBadge/LevelText");
    ASSERT_NE(score, nullptr);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(score->text, "0");
    EXPECT_EQ(level->text, "1");
    ASSERT_NE(Hud("Hud/ScorePanel"), nullptr);
    for (int frame = 0; frame < 30; ++frame) Frame(true);  // the HUD has slid in
    ExpectOnScreenAndClear(*Hud("Hud/ScorePanel"), "the score panel");
    if (Engine::GameObject* gauges = Hud("Hud/Gauges/Panel/Battery")) {
        EXPECT_TRUE(Apart(Quad(*Hud("Hud/ScorePanel")), Quad(*gauges)))
            << "the score panel overlaps the gauges";
    }
    Shot("start");

    // A cleared section: its banner above the steering buttons, the score and the level bar as the statistics
    // say.
    ASSERT_TRUE(DriveUntil([] { return BannerShowing("TrackCompletedBanner") != nullptr; }, 60))
        << "a section was cleared within a minute";
    Engine::GameObject* track = BannerShowing("TrackCompletedBanner");
    Engine::UI::Text* title = track->transform().Find("Title")->gameObject().GetComponent<Engine::UI::Text>();
    EXPECT_EQ(title->text.rfind(GetParam().sectionTitle, 0), 0u) << title->text;
    ExpectOnScreenAndClear(*track, "the track banner");
    Frame();
    EXPECT_EQ(score->text, std::to_string(manager->SessionStats.Score));
    EXPECT_EQ(level->text, std::to_string(manager->SessionStats.Level));
    auto* bar = Hud("Hud/ScorePanel/LevelBar")->GetComponent<Engine::UI::Slider>();
    EXPECT_EQ(bar->MaxValue(), manager->SessionStats.NextLevel());
    Shot("track_banner");

    // Points enough for the next level: the level-up banner follows, naming the level completed.
    if (DriveUntil([] { return BannerShowing("LevelUpBanner") != nullptr; }, 60)) {
        ExpectOnScreenAndClear(*BannerShowing("LevelUpBanner"), "the level-up banner");
        Shot("level_banner");
    } else {
        ADD_FAILURE() << "no level reached within a minute on " << GetParam().world;
    }

    // A big trick: the outstanding banner on the right, requested at once as a jump of more than a
    // second requests it (the trick autopilot's car seldom lasts long after a level-up, and the
    // picture is of a run; the runs of tests/app/TrickRunTest raise it by real jumps).
    if (!BannerShowing("OutstandingBanner")) {
        Messages::DisplayTextMessageContent request;
        request.type = Messages::DisplayTextMessageType::DisplayTextMessageRight;
        Kestrane::Publish<Messages::DisplayTextMessage>(*manager, request);
        for (int frame = 0; frame < 60 && !BannerShowing("OutstandingBanner"); ++frame) Frame(true);
    }
    Engine::GameObject* outstanding = BannerShowing("OutstandingBanner");
    ASSERT_NE(outstanding, nullptr);
    ExpectOnScreenAndClear(*outstanding, "the outstanding banner");
    for (const char* top : {"TrackCompletedBanner", "LevelUpBanner"}) {
        if (Engine::GameObject* other = BannerShowing(top)) {
            EXPECT_TRUE(Apart(Quad(*outstanding), Quad(*other))) << "overlaps the " << top;
        }
    }
    Shot("outstanding_banner");
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, HudScoreRenderTest,
    ::testing::Values(HudCase{"desktop", 1280, 720, "desktop", "Meadow", 1, "C.UTF-8", "Section "},
                      HudCase{"german_phone", 2400, 1080, "android", "Glacier", 3, "de_DE.UTF-8",
                              "Abschnitt "},
                      HudCase{"window", 1024, 768, "desktop", "Dunes", 10, "C.UTF-8", "Section "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Kestrane::App

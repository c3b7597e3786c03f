// Whole runs of the real scene from an empty data folder, headless, played as a player would: the
// screens' buttons pressed by the headless driver (the terms accepted, the run started, the end
// screen closed), and each run ended by the player through the pause panel's restart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/ScreenPilot.h"
#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "tests/support/TempFolder.h"

namespace Kestrane::App {
namespace {

using GameStates = GameManager::GameStates;

class WholeRunTest : public ::testing::TestWithParam<const char*> {
protected:
    WholeRunTest() {
        options.dataDir = folder.String();
        options.headless = true;
        options.seed = 2;
        options.platform = GetParam();
    }

    /// Frames until `done`, at most `most`; records each new state (and each new load as "load").
    bool PlayUntil(HeadlessDriver& driver, const std::function<bool()>& done, int most) {
        for (int frame = 0; frame < most && !done(); ++frame) {
            driver.Frame();
            Record();
        }
        return done();
    }
    void Frames(HeadlessDriver& driver, int count) {
        PlayUntil(
            driver, [] { return false; }, count);
    }
    void Record() {
        GameManager* manager = GameManager::Instance();
        if (!manager) return;
        if (manager != lastManager) {
            if (lastManager) states.push_back("load");
            lastManager = manager;
            lastState.clear();
        }
        const std::string state(GameManager::StateName(manager->GameState()));
        if (state != lastState) states.push_back(state);
        lastState = state;
    }
    static bool InState(GameStates state) {
        GameManager* manager = GameManager::Instance();
        return manager && manager->GameState() == state;
    }
    static bool PausePanelUp() {
        for (Engine::GameObject* root : GameManager::Instance()->runtime().RootObjects())
            if (root->Name() == "MenuUI")
                for (Engine::Transform* child : root->transform().Children())
                    if (child->gameObject().Name() == "PausePanel(Clone)" && child->gameObject().ActiveSelf())
                        return true;
        return false;
    }

    Engine::Testing::TempFolder folder{"kestrane-whole-run"};
    AppOptions options;
    std::vector<std::string> states;
    const GameManager* lastManager = nullptr;
    std::string lastState;
};

TEST_P(WholeRunTest, ThreeRunsFromAFirstStartEachEndingInTheEndScreenAndANewLoad) {
    GameSession session(options);
    HeadlessDriver driver(session, "idle");
    Engine::Runtime& runtime = session.Runtime();
    const bool phone = std::string(GetParam()) != "desktop";

    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_TRUE(PlayUntil(
            driver, [] { return InState(GameStates::Running); }, 30 * 60));
        Frames(driver, 60);
        if (run == 1) {
            // The window loses the focus: the run pauses with its panel, and the panel resumes it.
            ASSERT_TRUE(session.PauseForBackground());
            Frames(driver, 10);
            EXPECT_TRUE(InState(GameStates::Pause));
            EXPECT_TRUE(PausePanelUp());
            EXPECT_EQ(runtime.Time().TimeScale(), 0.0f);
            ASSERT_TRUE(ScreenPilot::Click(runtime, "PauseClose"));
            ASSERT_TRUE(PlayUntil(
                driver, [] { return InState(GameStates::Running); }, 2));
            EXPECT_EQ(runtime.Time().TimeScale(), 1.0f);
            EXPECT_FALSE(PausePanelUp());
        }
        // Escape (a controller's Start) is the pause button; then the panel's restart.
        runtime.Input().PressKey(Engine::Key::Escape);
        runtime.Input().ReleaseKey(Engine::Key::Escape);
        ASSERT_TRUE(PlayUntil(
            driver, [] { return InState(GameStates::Pause); }, 2));
        Frames(driver, 10);
        ASSERT_TRUE(ScreenPilot::Click(runtime, "RestartGame"));
        const size_t finished = driver.FinishedRuns().size();
        ASSERT_TRUE(PlayUntil(
            driver, [&] { return driver.FinishedRuns().size() > finished; }, 20 * 60))
            << "the dead flag, the end screen, its close";
    }
    Frames(driver, 2);

    const std::vector<std::string> run = {"None", "MainMenu", "StartCountdown", "Running", "Pause",
                                          "Dead", "load"};
    std::vector<std::string> expected = {"None", "TOS", "load"};  // the terms accepted through their button
    for (int count = 0; count < 3; ++count) {
        expected.insert(expected.end(), run.begin(), run.end());
        if (count == 0) expected.insert(expected.begin() + 3 + 4, {"Pause", "Running"});  // the focus loss
    }
    expected.push_back("None");
    EXPECT_EQ(states, expected);

    ASSERT_EQ(driver.FinishedRuns().size(), 3u);
    // Run counts after each run; on a phone the third finished run is due an interstitial, which
    // resets the count (none is shown: the terms are accepted but no ad is loaded).
    const std::vector<int> runCounts = phone ? std::vector<int>{1, 2, 0} : std::vector<int>{1, 2, 3};
    // Arrivals at the menu after loading: 1 (the terms), 2, 3, and the 4th asks for the review.
    const std::vector<bool> reviews =
        phone ? std::vector<bool>{false, false, true} : std::vector<bool>{false, false, false};
    for (size_t index = 0; index < 3; ++index) {
        SCOPED_TRACE("line " + std::to_string(index + 1));
        nlohmann::json line = nlohmann::json::parse(driver.FinishedRuns()[index]);
        EXPECT_EQ(line["reason"], "restart");
        EXPECT_EQ(line["state"], "Dead");
        EXPECT_EQ(line["runCount"], runCounts[index]);
        EXPECT_EQ(line["reviewRequested"], reviews[index]);
        EXPECT_EQ(line["adShown"], false);
        EXPECT_GT(line["driveTime"].get<double>(), 0.9);
        EXPECT_LT(line["driveTime"].get<double>(), 1.5)
            << "the second before the pause, paused time left out";
        EXPECT_TRUE(line["distance"].is_number());
    }
    EXPECT_NE(nlohmann::json::parse(driver.FinishedRuns()[0])["world"],
              nlohmann::json::parse(driver.FinishedRuns()[1])["world"])
        << "each run on another world";
}

INSTANTIATE_TEST_SUITE_P(Platforms, WholeRunTest, ::testing::Values("desktop", "android"));

}  // namespace
}  // namespace Kestrane::App

// Whole runs of the real scene from an empty data folder, headless, played as a player would: the
// screens' buttons pressed by the headless driver (the terms accepted, the run started, the end
// screen closed, an advertisement closed once it lets itself be), and each run ended by the player
// through the pause panel's restart.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/ScreenPilot.h"
#include "engine/core/GameObject.h"
#include "engine/ui/HouseAdPresenter.h"
#include "game/GameManager.h"
#include "services/AdManager.h"
#include "services/GameReviewManager.h"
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

    /// Frames until `done`, at most `most`; records each new state (each new load as "load", an
    /// advertisement coming up as "ad").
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
        auto* ad = GameManager::Instance()
                       ? GameManager::Instance()->runtime().FindObjectOfType<Engine::UI::HouseAdPresenter>()
                       : nullptr;
        const bool adUp = ad && ad->IsShowing();
        if (adUp && !adWasUp) states.push_back("ad");
        adWasUp = adUp;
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
    bool adWasUp = false;
    std::string lastState;
};

/// The names of the events in the analytics log, without the waypoints (one per piece of road).
std::vector<std::string> LoggedEvents(const std::filesystem::path& log) {
    std::vector<std::string> names;
    std::ifstream in(log);
    for (std::string text; std::getline(in, text);) {
        const nlohmann::json line = nlohmann::json::parse(text);
        if (line.contains("event") && line["event"] != "WaypointReached") names.push_back(line["event"]);
    }
    return names;
}

TEST_P(WholeRunTest, SixRunsFromAFirstStartEachEndingInTheEndScreenAndANewLoad) {
    GameSession session(options);
    HeadlessDriver driver(session, "idle");
    Engine::Runtime& runtime = session.Runtime();
    const bool phone = std::string(GetParam()) != "desktop";

    for (int run = 1; run <= 6; ++run) {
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
    // The next run's menu (on a phone once the advertisement after the sixth run has been closed).
    ASSERT_TRUE(PlayUntil(
        driver, [] { return InState(GameStates::MainMenu); }, 20 * 60));

    // Every third finished run on a phone ends in an interstitial; the next load waits until the
    // player has closed it.
    const std::vector<std::string> run = {"None", "MainMenu", "StartCountdown", "Running", "Pause", "Dead"};
    std::vector<std::string> expected = {"None", "TOS", "load"};  // the terms accepted through their button
    for (int count = 1; count <= 6; ++count) {
        expected.insert(expected.end(), run.begin(), run.end());
        if (count == 1) expected.insert(expected.begin() + 3 + 4, {"Pause", "Running"});  // the focus loss
        if (phone && count % 3 == 0) expected.push_back("ad");
        expected.push_back("load");
    }
    expected.insert(expected.end(), {"None", "MainMenu"});
    EXPECT_EQ(states, expected);

    ASSERT_EQ(driver.FinishedRuns().size(), 6u);
    // The run count after each run: on a phone the third is due an interstitial, which resets it.
    const std::vector<int> runCounts =
        phone ? std::vector<int>{1, 2, 0, 1, 2, 0} : std::vector<int>{1, 2, 3, 4, 5, 6};
    // Arrivals at the menu after loading: 1 (the terms), 2, 3; the 4th and the 7th ask for a review.
    const std::vector<bool> thirdRuns = {false, false, true, false, false, true};
    const std::vector<bool> none(6, false);
    for (size_t index = 0; index < 6; ++index) {
        SCOPED_TRACE("line " + std::to_string(index + 1));
        nlohmann::json line = nlohmann::json::parse(driver.FinishedRuns()[index]);
        EXPECT_EQ(line["reason"], "restart");
        EXPECT_EQ(line["state"], "Dead");
        EXPECT_EQ(line["runCount"], runCounts[index]);
        EXPECT_EQ(line["reviewRequested"], (phone ? thirdRuns : none)[index]);
        EXPECT_EQ(line["adShown"], (phone ? thirdRuns : none)[index]);
        EXPECT_GT(line["driveTime"].get<double>(), 0.9);
        EXPECT_LT(line["driveTime"].get<double>(), 1.5)
            << "the second before the pause, paused time left out";
        EXPECT_TRUE(line["distance"].is_number());
    }
    EXPECT_NE(nlohmann::json::parse(driver.FinishedRuns()[0])["world"],
              nlohmann::json::parse(driver.FinishedRuns()[1])["world"])
        << "each run on another world";

    EXPECT_EQ(AdManager::Instance()->InterstitialsShown(), phone ? 2 : 0);
    EXPECT_EQ(GameReviewManager::Instance()->ReviewsLaunched(), phone ? 1 : 0) << "once a process";

    // The analytics log: the terms' load, then each run from the menu to its end screen.
    std::vector<std::string> events = {"app_open"};
    for (int count = 1; count <= 6; ++count) {
        events.insert(events.end(), {"level_start", "app_open"});
        if (phone && count == 3) events.push_back("GameReview");
        events.insert(events.end(), {"killbody", "GameOver"});
        if (phone && count % 3 == 0)
            events.insert(events.end(),
                          {"ShowAdmobInterstitial", "HandleInterstitialOpened", "HandleInterstitialClosed"});
    }
    events.insert(events.end(), {"level_start", "app_open"});  // the seventh load
    EXPECT_EQ(LoggedEvents(folder.Path() / "analytics.jsonl"), events);
}

INSTANTIATE_TEST_SUITE_P(Platforms, WholeRunTest, ::testing::Values("desktop", "android"));

}  // namespace
}  // namespace Kestrane::App

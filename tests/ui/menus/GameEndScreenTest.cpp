/*
 * Checks the end screen built from the game's own template: the labels it fills from a run's
 * statistics, and what closing it does to the run count and the scene. The fixture's constructor
 * prepares platform, components, templates, world and scene, in that order. A screen test then
 * sets the statistics or settings of a finished run and calls ShowEndScreen, which puts a new
 * instance on a new canvas. After a press of the close button a frame has to pass before the scene
 * load count is read.
 */
#include "ui/menus/GameEndScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneData.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/menus/ResultFormat.h"

namespace Kestrane::UI {
namespace {

using GameStates = GameManager::GameStates;
using ScoreType = Common::Score::ScoreType;

/// The game's own end screen template and string tables (English), over a canvas; the platform is
/// a phone, where every third finished run is due an interstitial.
class GameEndScreenTest : public Testing::GameFixture {
protected:
    GameEndScreenTest() {
        platform = std::make_unique<Engine::Platform>(
            Engine::DataFolders(assetsDir.string(), (dataDir / "user").string()),
            Engine::PlatformIdentity(Engine::PlatformKind::Android));
        auto recordingAnalytics = std::make_unique<Testing::RecordingAnalytics>();
        // The platform takes over the recorder, so the plain pointer has to be taken before the
        // move empties the unique_ptr. It is only for reading the recorded events and must not
        // outlive the platform's recorder.
        analytics = recordingAnalytics.get();
        platform->SetAnalytics(std::move(recordingAnalytics));
        platform->SetLocalization(std::make_unique<Engine::Localization>(
            KESTRANE_SOURCE_DIR "/assets/localization", std::vector<std::string>{}));
        runtime.SetPlatform(*platform);
        Engine::RegisterRenderComponents(runtime.Components());  // the dead flag is a 3-D object
        Engine::SceneData::LoadTemplates(runtime, KESTRANE_SOURCE_DIR "/assets/templates/menus");
        MakeWorld("Meadow");
        LoadScene();
    }

    /// The end screen on a canvas of the scene now loaded.
    Engine::GameObject* ShowEndScreen() {
        Engine::GameObject* canvas = runtime.CreateGameObject("GameUI");
        canvas->AddComponent<Engine::UI::Canvas>();
        Engine::GameObject* screen =
            runtime.Instantiate(*runtime.Templates().Get("GameEndScreen"), &canvas->transform());
        screen->SetActive(true);
        Frames(3);  // started, the string table loaded
        return screen;
    }
    // A wrong path or an object without a Text gives a marker with the path in it instead of a
    // null access, so the comparison in the test fails and names the label that was not found.
    static std::string TextAt(Engine::GameObject& screen, std::string_view path) {
        Engine::Transform* found = screen.transform().Find(path);
        auto* text = found ? found->gameObject().GetComponent<Engine::UI::Text>() : nullptr;
        return text ? text->text : "<no label " + std::string(path) + ">";
    }
    // Writes the settings directly, so a test can start at any run count without playing the runs
    // before it. A screen made afterwards finds a run that has ended.
    void FinishedRunOnPhone(int runCountBefore, bool termsAccepted) {
        Manager().SetGameState(GameStates::Dead);
        Manager().GameSettings.RunCount = runCountBefore;
        Manager().GameSettings.TOSAccepted = termsAccepted;
        Manager().GameSettings.PolicyVersion = 1;  // the shipped terms: nothing is reset at the next load
    }
};

TEST_F(GameEndScreenTest, EveryLabelShowsTheRunsResult) {
    GameSessionStats& stats = Manager().SessionStats;
    Manager().SetGameState(GameStates::Running);
    // At 60 frames a second 4524 / 60 = 75.4 s, which the Time label cuts to 01:15. The state has
    // to be Running first, as the clock belongs to the run.
    Frames(4524);  // 75.4 s of the run clock
    stats.HighScore = 340;
    // 17 + 40 + 6 + 12 = 75, the score expected below. It stays under the 340 set as the high
    // score, so Best must still read 340.
    stats.AddScore(17, ScoreType::Drifting);
    stats.AddScore(40, ScoreType::LoopTheLoop);
    stats.AddScore(6, ScoreType::TerrainProp);
    stats.AddScore(12, ScoreType::Waypoint);  // counts in the score, but no trick row shows it
    stats.Distance = 1234.9f;
    stats.AirTime = 75.4f;
    stats.DriveTime = 3725;
    stats.Reason = "water";
    Manager().SetGameState(GameStates::Dead);

    Engine::GameObject* screen = ShowEndScreen();
    EXPECT_EQ(TextAt(*screen, "Box/Header/Score"), "Score 75");
    EXPECT_EQ(TextAt(*screen, "Box/Header/Best"), "Best 340");
    EXPECT_EQ(TextAt(*screen, "Box/Header/Time"), "Time 01:15");
    EXPECT_EQ(TextAt(*screen, "Box/Totals/Distance/Value"), "1234 m") << "cut to whole metres";
    EXPECT_EQ(TextAt(*screen, "Box/Totals/Drift/Value"), "17");
    EXPECT_EQ(TextAt(*screen, "Box/Totals/AirTime/Value"), "01:15");
    EXPECT_EQ(TextAt(*screen, "Box/Totals/DriveTime/Value"), "02:05") << "3725 s: the hours dropped";
    EXPECT_EQ(TextAt(*screen, "Box/Reason"), "Into the water") << "from the table KilledReasons";
    EXPECT_EQ(TextAt(*screen, "Box/Tricks/drifting/Value"), "17");
    EXPECT_EQ(TextAt(*screen, "Box/Tricks/loopTheLoop/Value"), "40");
    EXPECT_EQ(TextAt(*screen, "Box/Tricks/terrainProp/Value"), "6");
    // No rolling points were added, and the row still has to show a zero, not an empty label.
    EXPECT_EQ(TextAt(*screen, "Box/Tricks/rolling/Value"), "0");
    // Only the last event is compared, so others may come before it.
    EXPECT_EQ(analytics->events.back(), Common::Analytics::GameOver);
}

// Whole seconds are split after the fraction is cut: 75.4 gives 75 s, or 1 min 15 s. 3725 s is 1 h
// 2 min 5 s and keeps only 02:05. A negative time shows as zero.
TEST_F(GameEndScreenTest, MinutesAndSecondsDropTheHours) {
    EXPECT_EQ(FormatMinutesSeconds(75.4), "01:15");
    EXPECT_EQ(FormatMinutesSeconds(3725), "02:05");
    EXPECT_EQ(FormatMinutesSeconds(0), "00:00");
    EXPECT_EQ(FormatMinutesSeconds(-3), "00:00");
}

TEST_F(GameEndScreenTest, OnlyTheFirstCloseCountsTheRunAndLoadsTheNext) {
    FinishedRunOnPhone(0, true);
    ShowEndScreen();
    const int loads = runtime.SceneLoadCount();
    // Both presses come before the next frame, while the old screen is still there. Without a
    // guard in the close the count would reach 2.
    Press(Common::ButtonType::EndScreenClose);
    Press(Common::ButtonType::EndScreenClose);
    EXPECT_EQ(Manager().GameSettings.RunCount, 1);
    Frames(1);
    EXPECT_EQ(runtime.SceneLoadCount(), loads + 1);
    // Reads the settings back, so a count changed only in memory would not pass.
    Manager().LoadGameSettings();
    EXPECT_EQ(Manager().GameSettings.RunCount, 1) << "saved";
}

// The close adds one to the count, so 2 before means the third run. The last case reaches 6, twice
// three, and shows that withdrawn terms still hold the ad back and keep the count from starting
// again.
TEST_F(GameEndScreenTest, TheThirdRunIsDueAnAdOnlyWithTheTermsAccepted) {
    struct Case {
        int runCountBefore;
        bool termsAccepted;
        int runCountAfter;
    };
    for (const Case& c : {Case{2, true, 0},   // due: counted from 0 again, no ad loaded: the next run at once
                          Case{2, false, 3},  // terms withdrawn: no ad, the count grows on
                          Case{5, false, 6}}) {
        SCOPED_TRACE(std::to_string(c.runCountBefore) + (c.termsAccepted ? " accepted" : " withdrawn"));
        FinishedRunOnPhone(c.runCountBefore, c.termsAccepted);
        ShowEndScreen();
        // Taken anew in every pass: the fixture and the earlier cases have loaded scenes too, so
        // only the difference of one tells about this close.
        const int loads = runtime.SceneLoadCount();
        Press(Common::ButtonType::EndScreenClose);
        Frames(1);
        EXPECT_EQ(runtime.SceneLoadCount(), loads + 1);
        EXPECT_EQ(Manager().GameSettings.RunCount, c.runCountAfter) << "as the next load reads it";
    }
}

}  // namespace
}  // namespace Kestrane::UI

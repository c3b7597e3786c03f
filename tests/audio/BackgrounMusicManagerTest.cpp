/*
 * Runs the real game session headless and checks when the background music plays: silent until the
 * main menu, running on through a scene reload, stopped by the terms panel. The tests steer the
 * game through the GameManager singleton and step frames of a sixtieth of a second, so the
 * source's play time can be held against the number of frames run.
 */
#include "audio/BackgrounMusicManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameSession.h"
#include "audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "tests/support/TempFolder.h"

namespace Kestrane {
namespace {

/// The real game scene, headless: the music manager and the effect store come from the scene data.
class MusicTest : public ::testing::Test {
protected:
    MusicTest() {
        App::AppOptions options;
        options.headless = true;
        options.seed = 7;
        options.dataDir = folder.String();
        session = std::make_unique<App::GameSession>(options);
        Frames(1);
    }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) session->Runtime().Frame(1.0f / 60.0f);
    }
    // Looked up through the singleton on every call, so after a reload this is the source of
    // whichever manager is the instance by then. The instance must exist.
    Engine::AudioSource& Music() { return *BackgrounMusicManager::Instance()->audioSource; }

    Engine::Testing::TempFolder folder{"kestrane-music"};  // removed after the session has saved and closed
    std::unique_ptr<App::GameSession> session;
};

TEST_F(MusicTest, TheSceneBringsItsClipsAndTheMusicWaitsForTheMenu) {
    EXPECT_EQ(session->Audio().OutputName(), "null");
    ASSERT_TRUE(AudioManager::Instance());
    EXPECT_EQ(AudioManager::Instance()->Score->name, "Coin");
    ASSERT_EQ(AudioManager::Instance()->CountdownClips().size(), 2u);
    ASSERT_TRUE(BackgrounMusicManager::Instance());
    EXPECT_EQ(Music().clip->name, "Music");
    EXPECT_FALSE(Music().isPlaying()) << "no music before the main menu";
}

TEST_F(MusicTest, MusicRunsOnAcrossReloadsWithoutRestarting) {
    GameManager::Instance()->GameSettings.TOSAccepted = true;
    GameManager::Instance()->ShowMainMenuOrTOS();
    ASSERT_TRUE(Music().isPlaying());
    Frames(60);
    BackgrounMusicManager* kept = BackgrounMusicManager::Instance();
    kept->PlayBGM();
    // 60 frames of 1/60 s put the track at 1 s; a restart by the second PlayBGM would read about
    // 0.
    EXPECT_NEAR(Music().time(), 1.0f, 0.02f) << "playing again does not restart";

    session->Runtime().LoadScene("GameScene");
    Frames(60);
    EXPECT_EQ(BackgrounMusicManager::Instance(), kept) << "the reloaded scene's manager removed itself";
    EXPECT_EQ(session->Runtime().FindObjectOfType<BackgrounMusicManager>(), kept);
    // 60 frames before the reload and 60 after it make 2 s. A track restarted by the reload would
    // be at 1 s at most.
    EXPECT_NEAR(Music().time(), 2.0f, 0.05f);
    GameManager::Instance()->GameSettings.TOSAccepted = true;
    GameManager::Instance()->ShowMainMenuOrTOS();
    // No frame has run since the last check, so the time must be unchanged.
    EXPECT_NEAR(Music().time(), 2.0f, 0.05f) << "the next main menu keeps it going";

    Frames(60 * 30);
    // About 32 s have been played by now, so this shows looping only for a clip shorter than that.
    EXPECT_TRUE(Music().isPlaying()) << "the track loops";
}

TEST_F(MusicTest, TheTermsPanelStopsTheMusic) {
    BackgrounMusicManager::Instance()->PlayBGM();
    GameManager::Instance()->GameSettings.TOSAccepted = false;
    GameManager::Instance()->ShowMainMenuOrTOS();
    EXPECT_FALSE(Music().isPlaying());
}

}  // namespace
}  // namespace Kestrane

/*
 * Plays the game scene through repeated loads and checks on which of them the review manager asks
 * for a review, and when a review flow really starts. LoadsAskingForAReview runs the loads and
 * returns the numbers of those that asked; the tests compare that list first and then the counts
 * kept by the manager, the store and the analytics. UsePlatform, and a settings file if the test
 * writes one, must come before the first load. Asking and launching are counted apart: three asks
 * on Android give one launch, and none elsewhere.
 */
#include "services/GameReviewManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "PlatformServicesFixture.h"

namespace Kestrane {
namespace {

using ButtonType = Common::ButtonType;
using Engine::PlatformKind;

class GameReviewManagerTest : public Testing::PlatformServicesFixture {
protected:
    void AcceptTerms() {
        Manager().GameSettings.TOSAccepted = true;
        Manager().GameSettings.PolicyVersion = 1;  // the factory settings' version
        Manager().SaveGameSettings();
    }

    /// Loads the scene `loads` times, each time until the loading screen closes (the terms are
    /// accepted on the first, as the terms panel does), and notes on which loads the game asked for
    /// a review.
    std::vector<int> LoadsAskingForAReview(int loads) {
        LoadServicesScene();
        std::vector<int> asked;
        for (int load = 1; load <= loads; ++load) {
            // LoadServicesScene has already done load 1, so only the later rounds reload.
            if (load > 1) ReloadScene();
            Frames(2);
            // Read anew in each round and compared within it, so the result holds whether or not
            // the count survives a reload.
            const int before = GameReviewManager::Instance()->ReviewsRequested();
            Press(ButtonType::LoadingScreenClose);
            if (load == 1) AcceptTerms();
            Frames(2);
            if (GameReviewManager::Instance()->ReviewsRequested() > before) asked.push_back(load);
        }
        return asked;
    }
};

struct PlatformCase {
    const char* label;
    PlatformKind platform;
    int launched;
};

class ReviewsOnEachPlatform : public GameReviewManagerTest,
                              public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(ReviewsOnEachPlatform, TheGameAsksAtGrowingIntervalsAndAndroidLaunchesTheFlowOncePerProcess) {
    const PlatformCase& c = GetParam();
    UsePlatform(c.platform);
    // The first ask comes on load 4, the next 3 loads later on 7, and the last 6 loads later on
    // 13.
    EXPECT_EQ(LoadsAskingForAReview(13), (std::vector<int>{4, 7, 13}));
    GameReviewManager& review = *GameReviewManager::Instance();
    EXPECT_EQ(review.ReviewsLaunched(), c.launched);
    EXPECT_EQ(Store().FlowsLaunched(), c.launched);
    EXPECT_EQ(std::count(analytics->events.begin(), analytics->events.end(), "GameReview"), c.launched)
        << "logged only for the launched flow";
    EXPECT_FALSE(review.playReviewInfo) << "the prepared flow is used up, or there never was one";
}

// The label becomes the end of the test's name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Platforms, ReviewsOnEachPlatform,
                         ::testing::Values(PlatformCase{"android", PlatformKind::Android, 1},
                                           PlatformCase{"ios", PlatformKind::IOS, 0},
                                           PlatformCase{"desktop", PlatformKind::Desktop, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GameReviewManagerTest, AStoredZeroIntervalCountsAsThree) {
    UsePlatform(PlatformKind::Android);
    // The path climbs out of the assets folder to the user folder, which the platform gets as its
    // second data folder.
    WriteAsset("../user/gamesettings.json",
               R"({"PolicyVersion": 1, "TOSAccepted": true, "ReviewRunCount": 0, "ReviewRunCountNext": 0})");
    EXPECT_EQ(LoadsAskingForAReview(4), std::vector<int>{4});
    EXPECT_EQ(GameReviewManager::Instance()->ReviewsLaunched(), 1);
}

TEST_F(GameReviewManagerTest, TheAnalyticsLogHoldsTheShownAdAndTheReview) {
    // With the real log `analytics` is null, so the events have to be read back from the file
    // below.
    UsePlatform(PlatformKind::Android, true);
    LoadsAskingForAReview(4);
    Press(ButtonType::LevelLoadDone);
    Frames(1);
    ASSERT_TRUE(AdManager::Instance()->ShowAdmobInterstitial());
    std::ifstream log(dataDir / "user" / "analytics.jsonl");
    std::vector<std::string> events;
    for (std::string line; std::getline(log, line);) {
        if (auto at = line.find("\"event\":\""); at != std::string::npos) {
            // The searched text is 9 characters long, so `at` now stands on the first letter of
            // the name, and the cut runs to the next quote: "event":"app_open" gives app_open.
            at += 9;
            events.push_back(line.substr(at, line.find('"', at) - at));
        }
    }
    EXPECT_EQ(std::count(events.begin(), events.end(), "app_open"), 4);
    EXPECT_EQ(std::count(events.begin(), events.end(), "GameReview"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "ShowAdmobInterstitial"), 1);
}

}  // namespace
}  // namespace Kestrane

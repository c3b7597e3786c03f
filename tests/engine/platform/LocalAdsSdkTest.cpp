/*
 * Drives the local ad and store review doubles through a whole round: ask, let a frame pass, use
 * the answer, let another frame pass. Answers are queued for the main thread, so nothing can be
 * read from an outcome until RunMainThreadWork has drained the queue, and the tests call it
 * between steps for that reason. InstantPresenter takes the place of the screen and hands the test
 * the closing callback, while LoadOutcome and Into carry a load's answer back into the test body.
 * The settings test works on real files in a temporary folder instead.
 */
#include "engine/platform/LocalAdsSdk.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/platform/LocalStoreReview.h"

namespace Engine {
namespace {

/// A presenter that shows at once and is closed by the test.
struct InstantPresenter : IFullScreenAdPresenter {
    // Empty until Present has run, so a test can also read it as a sign that no ad was put on the
    // screen.
    std::function<void()> dismiss;
    bool Present(std::function<void()> dismissed) override {
        dismiss = std::move(dismissed);
        return true;
    }
};

// Where Into stores one load's answer. The arrived flag is kept apart from ad and error so that a
// test can tell "no answer yet" from an answer that carries an error.
struct LoadOutcome {
    std::shared_ptr<IInterstitialAd> ad;
    std::optional<AdError> error;
    std::thread::id thread;
    bool arrived = false;
};

// Builds a load callback that stores its answer by way of the main thread queue. It captures
// outcome and sdk by reference, so both must outlive the load and the RunMainThreadWork call that
// drains it.
IAdsSdk::LoadCallback Into(LoadOutcome& outcome, IAdsSdk& sdk) {
    return [&outcome, &sdk](std::shared_ptr<IInterstitialAd> ad, std::optional<AdError> error) {
        // Read here, in the outer callback, because the inner one already runs on the main thread
        // and would record the wrong id.
        std::thread::id thread = std::this_thread::get_id();
        // The write to outcome is queued rather than done here, so the worker never touches it
        // while the test body reads it. The ad and the error are captured by value because they
        // must live on until the queue is drained.
        sdk.ExecuteOnMainThread([&outcome, ad, error, thread] { outcome = {ad, error, thread, true}; });
    };
}

TEST(LocalAdsSdkTest, ALoadAnswersOnAWorkerAndReachesTheMainThreadInTheNextFrame) {
    LocalAdsSdk sdk(PlatformIdentity(PlatformKind::Android), {});
    LoadOutcome outcome;
    sdk.LoadInterstitial("house-app-pub-0000000000000000/1000000001", {}, Into(outcome, sdk));
    // Holds whether or not the worker has already answered, since only the queued work sets
    // arrived.
    EXPECT_FALSE(outcome.arrived) << "nothing reaches the game outside a frame";
    sdk.RunMainThreadWork();
    ASSERT_TRUE(outcome.arrived);
    EXPECT_NE(outcome.thread, std::this_thread::get_id()) << "the SDK answered on a worker thread";
    ASSERT_TRUE(outcome.ad);
    EXPECT_FALSE(outcome.error);
    EXPECT_TRUE(outcome.ad->CanShowAd());
}

// The two phone rows succeed, and the other three each have one reason to fail: the platform, an
// empty unit, or the FailLoads setting. A refused load still has to answer, or a game waiting for
// its callback would wait forever.
TEST(LocalAdsSdkTest, LoadsFailOffThePhonesWithoutAUnitAndWhenTheSettingsSaySo) {
    struct Case {
        const char* label;
        PlatformKind platform;
        std::string unit;
        bool failLoads;
        bool loads;
    };
    for (const Case& c : {Case{"android", PlatformKind::Android, "unit", false, true},
                          Case{"ios", PlatformKind::IOS, "unit", false, true},
                          Case{"desktop", PlatformKind::Desktop, "unit", false, false},
                          Case{"no unit", PlatformKind::Android, "", false, false},
                          Case{"FailLoads", PlatformKind::IOS, "unit", true, false}}) {
        // The braces fill the settings in order: FailLoads first, then FailShows.
        LocalAdsSdk sdk(PlatformIdentity(c.platform), {c.failLoads, false});
        LoadOutcome outcome;
        sdk.LoadInterstitial(c.unit, {}, Into(outcome, sdk));
        sdk.RunMainThreadWork();
        ASSERT_TRUE(outcome.arrived) << c.label;
        EXPECT_EQ(static_cast<bool>(outcome.ad), c.loads) << c.label;
        // Together with the check above, this pins that an answer carries either an ad or an
        // error, not both and not neither.
        EXPECT_EQ(outcome.error.has_value(), !c.loads) << c.label;
    }
}

TEST(LocalAdsSdkTest, AShowOpensThroughThePresenterAndClosesWhenThePlayerClosesIt) {
    LocalAdsSdk sdk(PlatformIdentity(PlatformKind::Android), {});
    InstantPresenter presenter;
    sdk.SetPresenter(&presenter);
    LoadOutcome outcome;
    sdk.LoadInterstitial("unit", {}, Into(outcome, sdk));
    sdk.RunMainThreadWork();
    std::vector<std::string> reported;
    outcome.ad->SetFullScreenCallbacks({[&] { reported.push_back("opened"); },
                                        [&] { reported.push_back("closed"); },
                                        [&](const AdError&) { reported.push_back("failed"); }});
    outcome.ad->Show();
    // Checked before the queue is drained: the ad is used up by the Show call itself, not by the
    // report that it opened.
    EXPECT_FALSE(outcome.ad->CanShowAd()) << "shown once";
    sdk.RunMainThreadWork();
    EXPECT_EQ(reported, std::vector<std::string>{"opened"});
    // Stands for the player closing the ad. The presenter must have been asked before this point,
    // as calling an empty std::function throws.
    presenter.dismiss();
    sdk.RunMainThreadWork();
    EXPECT_EQ(reported, (std::vector<std::string>{"opened", "closed"}));
}

TEST(LocalAdsSdkTest, AShowFailsWithoutAPresenterOrWhenTheSettingsSaySo) {
    // With false, the settings allow the show but no presenter is registered; with true, a
    // presenter is there and FailShows refuses. Each pass therefore has a single cause for the
    // failure.
    for (bool failShows : {false, true}) {
        LocalAdsSdk sdk(PlatformIdentity(PlatformKind::Android), {false, failShows});
        InstantPresenter presenter;
        if (failShows) sdk.SetPresenter(&presenter);
        LoadOutcome outcome;
        sdk.LoadInterstitial("unit", {}, Into(outcome, sdk));
        sdk.RunMainThreadWork();
        std::vector<std::string> reported;
        outcome.ad->SetFullScreenCallbacks({[&] { reported.push_back("opened"); },
                                            [&] { reported.push_back("closed"); },
                                            [&](const AdError&) { reported.push_back("failed"); }});
        outcome.ad->Show();
        sdk.RunMainThreadWork();
        EXPECT_EQ(reported, std::vector<std::string>{"failed"}) << "FailShows " << failShows;
        // In the pass with FailShows a presenter is registered, so an empty dismiss shows that the
        // refusal comes before Present is called.
        EXPECT_FALSE(presenter.dismiss) << "nothing was put on the screen";
    }
}

TEST(LocalAdsSdkTest, DetachedCallbacksAndDestroyedAdsReportNothing) {
    LocalAdsSdk sdk(PlatformIdentity(PlatformKind::Android), {});
    InstantPresenter presenter;
    sdk.SetPresenter(&presenter);
    LoadOutcome outcome;
    sdk.LoadInterstitial("unit", {}, Into(outcome, sdk));
    sdk.RunMainThreadWork();
    int reports = 0;
    outcome.ad->SetFullScreenCallbacks(
        {[&] { ++reports; }, [&] { ++reports; }, [&](const AdError&) { ++reports; }});
    outcome.ad->Show();
    // Detached after Show but before the drain. A count of zero means that Show reports nothing on
    // the spot and that the queued report does not use the callbacks that were set when Show was
    // called.
    outcome.ad->SetFullScreenCallbacks({});
    sdk.RunMainThreadWork();
    EXPECT_EQ(reports, 0);
    outcome.ad->Destroy();
    EXPECT_FALSE(outcome.ad->CanShowAd());
}

TEST(HouseAdsSettingsTest, AMissingOrBrokenFileMeansAdsLoadAndShow) {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string,
    // and it holds the real folder name only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrane-houseads-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read below.
    std::ofstream(folder / "fails.json") << R"({"FailLoads": true, "FailShows": true})";
    std::ofstream(folder / "broken.json") << R"({"FailLoads": tru)";
    std::ofstream(folder / "wrong.json") << R"({"FailLoads": "yes"})";
    HouseAdsSettings fails = HouseAdsSettings::Read(folder / "fails.json");
    // Proves that the settings are really read from the file, so the false values below come from
    // the fallback and not from a reader that ignores its input.
    EXPECT_TRUE(fails.FailLoads && fails.FailShows);
    for (const char* name : {"missing.json", "broken.json", "wrong.json"}) {
        HouseAdsSettings settings = HouseAdsSettings::Read(folder / name);
        EXPECT_FALSE(settings.FailLoads || settings.FailShows) << name;
    }
    std::filesystem::remove_all(folder);
}

TEST(LocalStoreReviewTest, APreparedFlowLaunchesOnceAndOnlyOnThePhones) {
    LocalStoreReview review(PlatformIdentity(PlatformKind::Android));
    // A review takes two rounds: request and drain, then launch and drain. The prepared result is
    // the ticket that the launch needs.
    auto prepared = review.RequestReviewFlow();
    EXPECT_FALSE(prepared->IsDone()) << "the store answers in the next frame";
    review.RunMainThreadWork();
    ASSERT_TRUE(prepared->IsDone());
    ASSERT_TRUE(prepared->Result());
    auto first = review.LaunchReviewFlow(prepared->Result());
    // Uses the same ticket before the first launch has been drained. The second operation ends
    // with an error, and the launch counter stays at 1.
    auto second = review.LaunchReviewFlow(prepared->Result());
    review.RunMainThreadWork();
    EXPECT_TRUE(first->Error().empty());
    EXPECT_FALSE(second->Error().empty()) << "a flow launches once";
    EXPECT_EQ(review.FlowsLaunched(), 1);

    // Braces are needed here: with parentheses around PlatformIdentity() this line would declare a
    // function. The default identity is the desktop, where a request completes with an error and
    // no result.
    LocalStoreReview desktop{PlatformIdentity()};
    auto none = desktop.RequestReviewFlow();
    desktop.RunMainThreadWork();
    EXPECT_FALSE(none->Error().empty());
    EXPECT_FALSE(none->Result());
}

}  // namespace
}  // namespace Engine

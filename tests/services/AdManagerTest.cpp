#include "services/AdManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "PlatformServicesFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/GameEndScreen.h"

namespace Kestrane {
namespace {

using ButtonType = Common::ButtonType;
using Engine::PlatformKind;
using Testing::AdEventLog;
using ::testing::Contains;
using ::testing::Not;

class AdManagerTest : public Testing::PlatformServicesFixture {
protected:
    /// The scene on this platform, its level loaded (the vehicle placed, the run's ad requested)
    /// and a frame for the load to come back.
    void StartRun(PlatformKind kind) {
        // The platform comes first because loading the scene already sets off the first ad
        // request, which depends on it.
        UsePlatform(kind);
        LoadServicesScene();
        Frames(2);  // the loading screen plays: initialisation's first request comes back
        Press(ButtonType::LevelLoadDone);
        Frames(1);
    }
};

// A platform and whether it should have ads. `label` becomes part of the test's name, so it may
// hold only letters, digits and underscores.
struct PlatformCase {
    const char* label;
    PlatformKind platform;
    bool ads;
};

class AdsOnEachPlatform : public AdManagerTest, public ::testing::WithParamInterface<PlatformCase> {};

// One body serves both outcomes: on a phone each step has an effect, and on the desktop the same
// calls must do nothing and report so through their return values.
TEST_P(AdsOnEachPlatform, PhonesLoadAndShowAnInterstitialEveryRunTheDesktopNothing) {
    const PlatformCase& c = GetParam();
    StartRun(c.platform);
    AdManager& ads = Ads();
    EXPECT_EQ(ads.HasAdUnit(), c.ads);
    EXPECT_EQ(static_cast<bool>(ads.interstitialAdmob), c.ads);
    // Initialisation asks for one at once, the run's start for a fresh one.
    EXPECT_EQ(StandIn().LoadsRequested(), c.ads ? 2 : 0);
    EXPECT_EQ(StandIn().RequestConfiguration().tagForChildDirectedTreatment, c.ads);
    EXPECT_EQ(StandIn().PausesOnBackground(), c.ads);

    // Attached after the run has started, so it records the events of the show and not those of
    // the two loads.
    AdEventLog events(ads);
    EXPECT_EQ(ads.ShowAdmobInterstitial(), c.ads);
    EXPECT_EQ(std::count(analytics->events.begin(), analytics->events.end(), "ShowAdmobInterstitial"),
              c.ads ? 1 : 0);
    // ShowAdmobInterstitial only starts the show. The opening event and the panel are checked once
    // frames have run.
    Frames(2);
    EXPECT_EQ(events.opening, c.ads ? 1 : 0);
    EXPECT_EQ(Presenter()->IsShowing(), c.ads);
    // The first show used up the interstitial, so a second call has nothing to present, and the
    // number shown stays at one.
    EXPECT_FALSE(ads.ShowAdmobInterstitial()) << "an interstitial is shown once";
    EXPECT_EQ(ads.InterstitialsShown(), c.ads ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Platforms, AdsOnEachPlatform,
                         ::testing::Values(PlatformCase{"android", PlatformKind::Android, true},
                                           PlatformCase{"ios", PlatformKind::IOS, true},
                                           PlatformCase{"desktop", PlatformKind::Desktop, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AdManagerTest, TheLoadAnswersOnAWorkerThreadAndTheEventsComeOnTheMainThread) {
    /// The stand-in, with the thread of every load answer noted.
    struct NotingAds : Engine::LocalAdsSdk {
        // Filled from the threads that answer the loads, so each addition is made under `mutex`.
        std::vector<std::thread::id> answeredOn;
        std::mutex mutex;
        NotingAds() : LocalAdsSdk(Engine::PlatformIdentity(PlatformKind::Android), {}) {}
        void LoadInterstitial(const std::string& unit, const Engine::AdRequest& request,
                              LoadCallback done) override {
            LocalAdsSdk::LoadInterstitial(unit, request, [this, done](auto ad, auto error) {
                {
                    // The lock covers only the note. It is released before `done` runs, so the
                    // manager's callback never executes while this mutex is held.
                    std::lock_guard lock(mutex);
                    answeredOn.push_back(std::this_thread::get_id());
                }
                done(ad, error);
            });
        }
    };
    UsePlatform(PlatformKind::Android);
    auto noting = std::make_unique<NotingAds>();
    // Kept because the next line gives the object away; the platform owns it from then on, and the
    // test still needs to look inside.
    NotingAds& sdk = *noting;
    platform->SetAds(std::move(noting));
    LoadServicesScene();
    Frames(3);  // initialisation, then its first request answered
    std::vector<std::thread::id> raisedOn;
    // Added after initialisation's ad has arrived, so the only event it can hear is the one for
    // the run's own load.
    Ads().OnAdLoadedEvent.AddListener(
        [&](const void*, const AdManager::AdEventArgs*) { raisedOn.push_back(std::this_thread::get_id()); });
    Press(ButtonType::LevelLoadDone);
    // The button press has requested the load, but no frame has run since. Whatever the worker
    // thread has done by now, listeners must not have heard of it.
    EXPECT_TRUE(raisedOn.empty()) << "the answer waits for the next frame";
    EXPECT_FALSE(Ads().interstitialAdmob) << "the old interstitial is thrown away at the run's start";
    Frames(1);
    // Two answers, one for initialisation and one for the run, both given away from the test's
    // thread. The event, by contrast, must be raised on the test's thread.
    ASSERT_EQ(sdk.answeredOn.size(), 2u);
    for (std::thread::id thread : sdk.answeredOn) EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_THAT(raisedOn, ::testing::ElementsAre(std::this_thread::get_id()));
    EXPECT_TRUE(Ads().interstitialAdmob);
}

TEST_F(AdManagerTest, AFailedLoadIsSilentUntilTheEndAndTheNextRunLoadsAgain) {
    UsePlatform(PlatformKind::Android);
    LoadServicesScene();
    // Set after the scene has loaded but before any frame passes, which is early enough for
    // initialisation's request to fail too. The event log is attached in the same gap and so sees
    // both failures.
    StandIn().Settings().FailLoads = true;
    AdEventLog events(Ads());
    Frames(2);  // the loading screen plays: initialisation's request comes back
    Press(ButtonType::LevelLoadDone);
    Frames(2);
    EXPECT_EQ(events.failed, 2) << "initialisation's load and the run's load";
    EXPECT_FALSE(Ads().interstitialAdmob);
    // Without a loaded interstitial the call returns false and logs no analytics event, which
    // tells the caller not to wait for a closing that will never come.
    EXPECT_FALSE(Ads().ShowAdmobInterstitial()) << "the end screen reloads at once";
    EXPECT_THAT(analytics->events, Not(Contains("ShowAdmobInterstitial")));

    StandIn().Settings().FailLoads = false;
    // The event log stays attached to the manager across the reload. It counts one loaded ad, the
    // one for the new run.
    ReloadScene();
    Press(ButtonType::LevelLoadDone);
    Frames(1);
    EXPECT_EQ(events.loaded, 1) << "the same manager serves the next run";
    EXPECT_TRUE(Ads().ShowAdmobInterstitial());
}

class FailedShows : public AdManagerTest, public ::testing::WithParamInterface<bool> {};

// Two causes lead to the same failure: the SDK refuses the show, or the scene has no panel to
// present it on. In both the listener must hear of it, or the player would wait at the end screen
// for good.
TEST_P(FailedShows, AFailedShowRaisesTheFailedEventAndTheListenerReloadsTheScene) {
    const bool withPanel = GetParam();
    UsePlatform(PlatformKind::Android);
    // Removes the last object of the scene description. This has to happen before the scene is
    // loaded from it.
    if (!withPanel) sceneObjects.pop_back();
    LoadServicesScene();
    if (withPanel) StandIn().Settings().FailShows = true;
    Frames(2);
    Press(ButtonType::LevelLoadDone);
    Frames(1);
    // Taken after the run has started, so that the later comparison counts only the reload caused
    // by the failed show.
    const int loads = runtime.SceneLoadCount();
    // What the end screen does: reload when the ad fails or closes.
    Ads().OnAdFailedToLoadEvent.AddListener(
        [this](const void*, const AdManager::AdFailedToLoadEventArgs*) { runtime.LoadScene("GameScene"); });
    // A return of true promises only that the show was handed on. The failure arrives later as an
    // event, which is why a caller has to listen for it as well.
    EXPECT_TRUE(Ads().ShowAdmobInterstitial()) << "the SDK said it could show it";
    Frames(3);
    EXPECT_EQ(runtime.SceneLoadCount(), loads + 1);
    // With no panel in the scene there may be no presenter to ask.
    if (Presenter()) {
        EXPECT_FALSE(Presenter()->IsShowing());
    }
}

INSTANTIATE_TEST_SUITE_P(FailShowsOrNoPanel, FailedShows, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "FailShows" : "NoPanel"); });

enum class CloseBy { Enter, Escape, Click };

class ClosingTheAd : public AdManagerTest, public ::testing::WithParamInterface<CloseBy> {
protected:
    // Closes the ad in the way under test. A click is aimed at the middle of the button's
    // rectangle on screen, so it also checks that the button really lies where it is drawn.
    void CloseWith(CloseBy way, Engine::UI::Button& button) {
        if (way == CloseBy::Enter) return Tap(Engine::Key::Enter);
        if (way == CloseBy::Escape) return Tap(Engine::Key::Escape);
        const auto& rect = button.gameObject().GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        const glm::vec2 centre = (rect.Min() + rect.Max()) / 2.0f;
        // Press and release are both queued before the one frame that handles them, so the button
        // gets a complete click.
        runtime.Input().AddPointerEvent(
            {Engine::PointerEvent::Kind::Down, Engine::Input::MousePointer, centre});
        runtime.Input().AddPointerEvent(
            {Engine::PointerEvent::Kind::Up, Engine::Input::MousePointer, centre});
        Frames(1);
    }
};

TEST_P(ClosingTheAd, TheCloseButtonShowsAfterItsDelayThenClosesTheAd) {
    StartRun(PlatformKind::Android);
    AdEventLog events(Ads());
    ASSERT_TRUE(Ads().ShowAdmobInterstitial());
    Frames(1);
    ASSERT_TRUE(Presenter()->IsShowing());
    // 1.9 seconds fall just short of the two-second delay, and the further 0.2 below bring the
    // total to at least 2.1. The keys are tried in between, while they must still have no effect.
    RealSeconds(1.9);
    EXPECT_EQ(Presenter()->CloseButton(), nullptr) << "held back for two seconds";
    Tap(Engine::Key::Enter);
    Tap(Engine::Key::Escape);
    EXPECT_TRUE(Presenter()->IsShowing()) << "no key closes it before the button shows";
    RealSeconds(0.2);
    Engine::UI::Button* close = Presenter()->CloseButton();
    // Stops the test if the button is missing, since the next line dereferences it.
    ASSERT_NE(close, nullptr);
    CloseWith(GetParam(), *close);
    EXPECT_FALSE(Presenter()->IsShowing());
    // The panel stops showing at once, but the closed event needs these frames to reach the
    // listeners.
    Frames(2);
    EXPECT_EQ(events.closed, 1);
    EXPECT_EQ(events.failed, 0);
    EXPECT_EQ(Presenter()->transform().ChildCount(), 0u) << "the panel is gone";
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingTheAd,
                         ::testing::Values(CloseBy::Enter, CloseBy::Escape, CloseBy::Click),
                         [](const auto& info) {
                             return std::string(info.param == CloseBy::Enter    ? "Enter"
                                                : info.param == CloseBy::Escape ? "Escape"
                                                                                : "Click");
                         });

class EndScreenAds : public AdManagerTest, public ::testing::WithParamInterface<bool> {};

// Follows the end screen from its close button to the next run. If the show fails the scene
// reloads straight away; if it succeeds the reload waits until the ad is closed. In both cases it
// must reload exactly once.
TEST_P(EndScreenAds, TheThirdRunsEndScreenShowsTheInterstitialAndTheNextRunLoadsWhenItCloses) {
    const bool failShows = GetParam();
    StartRun(PlatformKind::Android);
    StandIn().Settings().FailShows = failShows;
    Manager().SetGameState(GameManager::GameStates::Dead);
    // Two runs are already counted, so closing this screen makes the third, which is the one that
    // shows an ad. The counter then starts again at 0.
    Manager().GameSettings.RunCount = 2;
    Manager().GameSettings.TOSAccepted = true;
    auto* screen = runtime.CreateGameObject("GameEndScreen")->AddComponent<UI::GameEndScreen>();
    Frames(1);
    const int loads = runtime.SceneLoadCount();
    Press(ButtonType::EndScreenClose);
    // Asked before more frames run, because the screen is destroyed with its scene on the reload
    // and the pointer is no good after that.
    EXPECT_TRUE(screen->InterstitialShown());
    EXPECT_EQ(Manager().GameSettings.RunCount, 0);
    Frames(2);
    if (failShows) {
        EXPECT_EQ(runtime.SceneLoadCount(), loads + 1) << "the failed show's handler loads the next run";
        EXPECT_THAT(analytics->events, Contains("HandleInterstitialFailedToLoad"));
    } else {
        // Two frames have passed and the scene has still not reloaded, so the reload depends on
        // the closing and not on time.
        EXPECT_EQ(runtime.SceneLoadCount(), loads) << "the run waits for the player to close the ad";
        EXPECT_TRUE(Presenter()->IsShowing());
        // Waits past the two-second delay, before which no key closes the ad.
        RealSeconds(2.1);
        Tap(Engine::Key::Enter);
        Frames(2);  // the closed event comes through the main-thread hand-over
        EXPECT_EQ(runtime.SceneLoadCount(), loads + 1);
        EXPECT_THAT(analytics->events, Contains("HandleInterstitialOpened"));
        EXPECT_THAT(analytics->events, Contains("HandleInterstitialClosed"));
    }
    // The screen went with its scene; the manager that stays keeps none of its handlers.
    EXPECT_EQ(Ads().OnAdClosedEvent.ListenerCount(), 0u);
    // The manager lives on after the screen is destroyed, so a handler left on any of its events
    // would be called for an object that no longer exists.
    EXPECT_EQ(Ads().OnAdFailedToLoadEvent.ListenerCount(), 0u);
    EXPECT_EQ(Ads().OnAdOpeningEvent.ListenerCount(), 0u);
    EXPECT_EQ(Ads().OnAdLoadedEvent.ListenerCount(), 0u);
    EXPECT_EQ(Ads().OnAdLeavingApplicationEvent.ListenerCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(ShownOrFailing, EndScreenAds, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "FailShows" : "Shown"); });

TEST_F(AdManagerTest, OneManagerServesTheWholeProcessAndEveryRunGetsAFreshInterstitial) {
    StartRun(PlatformKind::Android);
    AdManager* first = &Ads();
    // Holding a share keeps the old ad object alive after the manager drops it, so it can still be
    // asked whether it can be shown. Its address also cannot be reused, which makes the comparison
    // with the new ad reliable.
    std::shared_ptr<Engine::IInterstitialAd> unshown = first->interstitialAdmob;
    ASSERT_TRUE(unshown);
    // The reload creates the scene's objects again, a second manager among them. The first must
    // stay the one in charge.
    ReloadScene();
    EXPECT_EQ(AdManager::Instance(), first) << "the reloaded scene's copy removed itself";
    Press(ButtonType::LevelLoadDone);
    EXPECT_FALSE(unshown->CanShowAd()) << "the unshown interstitial is destroyed at the next run's start";
    Frames(1);
    ASSERT_TRUE(first->interstitialAdmob);
    EXPECT_NE(first->interstitialAdmob, unshown);
}

// The panel belongs to the scene, so a reload takes it away without anyone pressing close.
// Listeners must still hear exactly one closed event, or whoever waits for the end of the ad would
// never go on.
TEST_F(AdManagerTest, ASceneLoadWhileTheAdShowsEndsItAsClosed) {
    StartRun(PlatformKind::Android);
    AdEventLog events(Ads());
    ASSERT_TRUE(Ads().ShowAdmobInterstitial());
    Frames(1);
    ReloadScene();
    Frames(2);
    EXPECT_EQ(events.closed, 1);
    // The presenter is looked up again after the reload, and the new one must start without the
    // old ad.
    ASSERT_NE(Presenter(), nullptr) << "the new scene's house ad canvas";
    EXPECT_FALSE(Presenter()->IsShowing());
    EXPECT_TRUE(crashes->Errors.empty());
}

// Asks for both answers directly, so either kind of build checks both. The conditional part then
// checks which of them the running build actually gave to the SDK.
TEST_F(AdManagerTest, OnlyADebugBuildAsksForTestAds) {
    StartRun(PlatformKind::Android);
    EXPECT_TRUE(Ads().TestDeviceIds(false).empty());
    EXPECT_THAT(Ads().TestDeviceIds(true), ::testing::ElementsAre("5E9914208AD147BBC51F5BEE2571027E"));
#if defined(NDEBUG)
    EXPECT_TRUE(StandIn().RequestConfiguration().testDeviceIds.empty());
#else
    EXPECT_EQ(StandIn().RequestConfiguration().testDeviceIds.size(), 1u);
#endif
}

}  // namespace
}  // namespace Kestrane

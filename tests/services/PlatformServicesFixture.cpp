/*
 * Builds the ad, review and house ad objects that platform service tests need, and lets a test
 * choose the platform they run on. The constructor makes the objects from the game's templates and
 * lists them in `sceneObjects`. A test then calls UsePlatform, LoadServicesScene and, for further
 * loads, ReloadScene; the remaining helpers pass time or press keys by running frames.
 */
#include "PlatformServicesFixture.h"

#include "engine/core/SceneData.h"
#include "engine/ui/Canvas.h"

namespace Kestrane::Testing {

PlatformServicesFixture::PlatformServicesFixture() {
    // Comes first, because the Create and Get calls below look their templates up by name.
    Engine::SceneData::LoadTemplates(runtime,
                                     std::filesystem::path(KESTRANE_SOURCE_DIR) / "assets/templates/ads");

    adManagerObject = runtime.Templates().Create("AdManager");
    auto* ads = adManagerObject->AddComponent<AdManager>();
    ads->AndroidAdUnitId = "house-app-pub-0000000000000000/1000000001";
    ads->IOSAdUnitId = "house-app-pub-0000000000000000/1000000002";
    ads->TestDeviceId = "5E9914208AD147BBC51F5BEE2571027E";
    Engine::GameObject* review = runtime.Templates().Create("GameReviewManager");
    review->AddComponent<GameReviewManager>();
    houseAdsObject = runtime.Templates().Create("HouseAds");
    houseAdsObject->AddComponent<Engine::UI::Canvas>()->sortingOrder = 100;
    auto* presenter = houseAdsObject->AddComponent<Engine::UI::HouseAdPresenter>();
    // Get passes the template itself, not an object made from it as Create does above.
    presenter->Panel = Engine::Ref<Engine::GameObject>(runtime.Templates().Get("HouseAdPanel"));
    presenter->CloseButtonDelay = 2;
    sceneObjects = {adManagerObject, review, houseAdsObject};
}

void PlatformServicesFixture::UsePlatform(Engine::PlatformKind kind, bool localAnalytics) {
    platform = std::make_unique<Engine::Platform>(
        Engine::DataFolders(assetsDir.string(), (dataDir / "user").string()), Engine::PlatformIdentity(kind));
    auto reporter = std::make_unique<RecordingCrashReporter>();
    // Ownership moves to the platform on the next line; the plain pointer stays for the tests to
    // read and lasts until the platform is replaced.
    crashes = reporter.get();
    platform->SetCrashReporter(std::move(reporter));
    if (!localAnalytics) {
        auto recording = std::make_unique<RecordingAnalytics>();
        analytics = recording.get();
        platform->SetAnalytics(std::move(recording));
    } else {
        analytics = nullptr;
    }
    runtime.SetPlatform(*platform);
}

void PlatformServicesFixture::LoadServicesScene() {
    // A test that has made its own worlds keeps them.
    if (worlds.empty()) MakeWorld("Meadow");
    LoadScene();
}

void PlatformServicesFixture::ReloadScene() {
    runtime.LoadScene("GameScene");
    Frames(1);
    // Made after the frame, so that it belongs to the newly loaded scene.
    sender = runtime.CreateGameObject("Sender")->AddComponent<Engine::Component>()->shared_from_this();
}

void PlatformServicesFixture::RealSeconds(double seconds) {
    // Whole frames are run, so the wait may end slightly late but not early.
    const double until = runtime.Time().RealtimeAsDouble() + seconds;
    while (runtime.Time().RealtimeAsDouble() < until) Frames(1);
}

void PlatformServicesFixture::Tap(Engine::Key key) {
    runtime.Input().PressKey(key);
    runtime.Input().ReleaseKey(key);
    Frames(1);
}

}  // namespace Kestrane::Testing

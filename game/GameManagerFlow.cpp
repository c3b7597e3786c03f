// The game manager's part in the screen flow: the buttons and screens it answers, the loading of
// the level and the start of the run.
#include "game/GameManager.h"

#include "audio/BackgrounMusicManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/SpawnPoint.h"
#include "services/AdManager.h"
#include "services/GameReviewManager.h"
#include "terrain/RouteBase.h"
#include "ui/menus/LoadingScreen.h"
#include "ui/menus/VersionText.h"

namespace Kestrane {
namespace {

using Messages::ButtonEventMessage;
using ButtonType = Common::ButtonType;

/// The analytics service's standard name for the start of the app.
constexpr std::string_view AppOpenEvent = "app_open";

}  // namespace

void GameManager::handleButtonMessage(const ButtonEventMessage& message) {
    switch (message.Content) {
        case ButtonType::Pause:
            runtime().Time().SetTimeScale(0);
            // Banks the real seconds driven since the clock last started, so that the wait in the
            // pause is not counted: started at 100 and paused at 130, it adds 30. Real time is
            // used because game time now stands still.
            _oldTimestamp += runtime().Time().RealtimeSinceStartup() - _timestampStart;
            ShowVersion(true);
            break;
        case ButtonType::PauseClose:
        // A restart can come out of a pause, so it undoes the zero time scale just as closing the
        // pause does. The run clock is not touched here; it starts again when the state is set to
        // Running.
        case ButtonType::GameRestart:
            runtime().Time().SetTimeScale(1);
            ShowVersion(false);
            break;
        case ButtonType::LoadingScreenClose:
            OnLoadingScreenClose();
            break;
        case ButtonType::LevelLoadDone:
            OnLevelLoadDone();
            break;
        case ButtonType::LevelLoadStart:
            OnLevelLoadStart();
            break;
        default:
            break;
    }
}

void GameManager::OnLoadingScreenClose() {
    if (Engine::GameObject* loading = runtime().FindWithTag(Common::TAG_LOADINGSCREEN)) {
        if (auto* screen = loading->GetComponent<UI::LoadingScreen>()) screen->Fadeout();
    }
    ShowMainMenuOrTOS();
    runtime().Platform().Analytics().LogEvent(AppOpenEvent);
    AdvanceReviewCounter();
    // Saved last, so the review counter advanced just above is written too.
    SaveGameSettings();
}

// Asks for a review at doubling intervals of loading screen closes. With a count of 4 and a
// threshold of 4 it launches, the threshold becomes 8 and the count 5; the next launch comes four
// calls later, when the count has reached 8.
void GameManager::AdvanceReviewCounter() {
    if (GameSettings.ReviewRunCount >= GameSettings.ReviewRunCountNext) {
        // Pulls an overshooting count back to the threshold. With 12 against 5 the count becomes 5
        // and the threshold 10; left at 12, it would launch again on the next call.
        GameSettings.ReviewRunCount = GameSettings.ReviewRunCountNext;
        GameSettings.ReviewRunCountNext *= 2;
        if (GameReviewManager* review = GameReviewManager::Instance()) review->LaunchReview();
    }
    GameSettings.ReviewRunCount += 1;
}

void GameManager::OnLevelLoadDone() {
    ShowVersion(true);
    SpawnPoint* start = FindPlayerStart();
    if (!start) {
        runtime().Platform().CrashReporter().RecordError("the world has no player start spawn point", "",
                                                         "LevelLoadDone");
        return;
    }
    auto copy = TransformCopy::Create(start->transform());
    // Uses the overload with an explicit rotation, because the one taking the copy would replace
    // the start's rotation with the live vehicle's heading, or with none.
    InstantiatePlayer(copy->position, copy->rotation);
    GameUI = Engine::Ref<Engine::GameObject>(runtime().Find("GameUI"));
    GameCanvas =
        Engine::Ref<Engine::UI::Canvas>(GameUI ? GameUI->GetComponent<Engine::UI::Canvas>() : nullptr);
    if (AdManager* ads = AdManager::Instance()) ads->LoadAdIfNeeded();
}

void GameManager::OnLevelLoadStart() {
    auto* route = CurrentGameWorld ? CurrentGameWorld->GetComponent<Terrain::RouteBase>() : nullptr;
    if (!route) {
        runtime().Platform().CrashReporter().RecordError("the world has no route", "", "GenerateTrack");
        return;
    }
    try {
        // An exception from track generation is reported and stops here, so it does not reach the
        // sender of the button message.
        route->GenerateTrack();
    } catch (const std::exception& error) {
        ReportError(error, "GenerateTrack");
    }
}

void GameManager::handleGameMessage(const Messages::GamestartMessage&) {
    // Drops the seconds banked by pauses of an earlier run, so the new run counts from zero.
    _oldTimestamp = 0;
    ShowVersion(false);
    if (Dashboard) Dashboard->SetActive(true);
}

// Until the terms are accepted, the music is stopped and the terms panel is requested in place of
// the main menu.
void GameManager::ShowMainMenuOrTOS() {
    if (GameSettings.TOSAccepted) {
        Kestrane::Publish<ButtonEventMessage>(*this, ButtonType::MainMenuStart);
        if (BackgrounMusicManager* music = BackgrounMusicManager::Instance()) music->PlayBGM();
    } else {
        BackgrounMusicManager* music = BackgrounMusicManager::Instance();
        if (music && music->audioSource) music->audioSource->Stop();
        Kestrane::Publish<ButtonEventMessage>(*this, ButtonType::TOSPanel);
    }
}

void GameManager::ShowVersion(bool enabled) {
    Engine::GameObject* label = runtime().Find("VersionText");
    if (auto* version = label ? label->GetComponent<UI::VersionText>() : nullptr)
        version->UpdateVisibility(enabled);
}

}  // namespace Kestrane

#include "game/GameManager.h"

#include <cstdio>
#include <glm/gtc/quaternion.hpp>

#include "audio/BackgrounMusicManager.h"
#include "camera/IsometricCameraFollow.h"
#include "engine/core/EulerAngles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/SpawnPoint.h"
#include "terrain/RouteBase.h"
#include "vehicle/VehicleController.h"

namespace Kestrane {
namespace {

using Messages::ButtonEventMessage;
using ButtonType = Common::ButtonType;

/// The current game manager: set on creation, reads as absent once it is destroyed.
Engine::Ref<GameManager>& CurrentInstance() {
    static Engine::Ref<GameManager> instance;
    return instance;
}

/// The analytics service's standard names.
constexpr std::string_view AppOpenEvent = "app_open";
constexpr std::string_view SignUpMethodProperty = "sign_up_method";
constexpr int64_t AnalyticsSessionTimeoutSeconds = 30 * 60;

}  // namespace

GameManager* GameManager::Instance() { return CurrentInstance().Get(); }

std::string_view GameManager::StateName(GameStates state) {
    static constexpr std::string_view names[] = {"None",  "StartCountdown", "Running",       "Water",
                                                 "Dead",  "Pause",          "MainMenu",      "LoadingScreen",
                                                 "GameEndScreen", "GameRestart", "TOS"};
    auto index = static_cast<size_t>(state);
    return index < std::size(names) ? names[index] : "Unknown";
}

void GameManager::Awake() {
    if (GameManager* other = Instance(); other && other != this) {
        runtime().Destroy(&gameObject());
        return;
    }
    CurrentInstance() = Engine::Ref<GameManager>(this);
    _isInstance = true;

    if (Dashboard) Dashboard->SetActive(false);
    _messenger = std::make_shared<GameMessenger::GameMessengerHub>();
    Engine::ICrashReporter& reporter = runtime().Platform().CrashReporter();
    _messenger->SetNonFatalReporter(
        [&reporter](const std::exception& error) { reporter.RecordException(error, "message delivery"); });
    _gameState = GameStates::None;

    SessionStats = GameSessionStats();
    _files.emplace(runtime().Platform().Folders(), reporter);
    LoadGameSettings();
    LoadSessionStats();
    ChooseWorld();
    Subscribe();
    // The localization package's locale-changed callback joins here once string tables exist.
    if (runtime().Platform().Identity().IsAndroid()) SetUpAnalyticsOnAndroid();
}

void GameManager::ChooseWorld() {
    if (GameWorlds.empty()) return;
    const int count = static_cast<int>(GameWorlds.size());
    int index = runtime().Random().Range(0, count);
    const std::string& lastWorld = SessionStats.LastWorld;
    if (!lastWorld.empty() && count >= 2) {
        for (int candidate = 0; candidate < count; ++candidate) {
            const Engine::GameObject* world = GameWorlds[candidate].Get();
            if (!world || !lastWorld.starts_with(world->Name())) continue;
            while (index == candidate) index = runtime().Random().Range(0, count);
            break;
        }
    }
    Engine::GameObject* chosen = GameWorlds[index].Get();
    if (!chosen) {
        runtime().Platform().CrashReporter().RecordError("world template missing", "", "ChooseWorld");
        return;
    }
    Engine::GameObject* world = runtime().Instantiate(*chosen);
    CurrentGameWorld = Engine::Ref<Engine::GameObject>(world);
    SessionStats.LastWorld = world->Name();
    SaveSessionStats();
}

void GameManager::Subscribe() {
    _buttonToken = _messenger->Subscribe<ButtonEventMessage>(
        [this](const ButtonEventMessage& message) { handleButtonMessage(message); });
    _gameMessageToken = _messenger->Subscribe<Messages::GamestartMessage>(
        [this](const Messages::GamestartMessage& message) { handleGameMessage(message); });
    _spawnToken = _messenger->Subscribe<Messages::SpawnPointMessage>(
        [this](const Messages::SpawnPointMessage& message) { handleSpawnPointMessage(message); });
    _powerupToken = _messenger->Subscribe<Messages::PowerUpMessage>(
        [this](const Messages::PowerUpMessage& message) { handlePowerUpMessage(message); });
}

void GameManager::SetUpAnalyticsOnAndroid() {
    // Our analytics stand-in has no dependencies to fix, so it is available at once; a real SDK
    // answers on a worker thread and this runs there.
    Engine::IAnalytics& analytics = runtime().Platform().Analytics();
    uint8_t bytes[16];
    runtime().Platform().CryptoRandomSource().Fill(bytes);
    char userId[33];
    for (int i = 0; i < 16; ++i) std::snprintf(userId + 2 * i, 3, "%02x", bytes[i]);
    analytics.SetCollectionEnabled(true);
    analytics.SetUserProperty(SignUpMethodProperty, "Google");
    analytics.SetUserId(userId);
    analytics.SetSessionTimeout(AnalyticsSessionTimeoutSeconds);
}

void GameManager::OnDisable() {
    // The locale-changed callback is released here once it exists.
}

void GameManager::OnDestroy() {
    if (!_isInstance) return;
    for (auto* token : {&_buttonToken, &_gameMessageToken, &_spawnToken, &_powerupToken}) {
        if (*token) _messenger->Unsubscribe(*token);
        token->reset();
    }
    SaveSessionStats();
}

void GameManager::SetGameState(GameStates state) {
    if (state == GameStates::Running && _gameState != GameStates::Running) {
        _timestampStart = runtime().Time().RealtimeSinceStartup();
    }
    _gameState = state;
}

float GameManager::GameTime() const {
    return _oldTimestamp + (runtime().Time().RealtimeSinceStartup() - _timestampStart);
}

void GameManager::handleButtonMessage(const ButtonEventMessage& message) {
    switch (message.Content) {
        case ButtonType::Pause:
            runtime().Time().SetTimeScale(0);
            _oldTimestamp += runtime().Time().RealtimeSinceStartup() - _timestampStart;
            ShowVersion(true);
            break;
        case ButtonType::PauseClose:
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
    // The loading screen (tagged Common::TAG_LOADINGSCREEN) fades out here once it exists.
    ShowMainMenuOrTOS();
    runtime().Platform().Analytics().LogEvent(AppOpenEvent);
    AdvanceReviewCounter();
    SaveGameSettings();
}

void GameManager::AdvanceReviewCounter() {
    if (GameSettings.ReviewRunCount >= GameSettings.ReviewRunCountNext) {
        GameSettings.ReviewRunCount = GameSettings.ReviewRunCountNext;
        GameSettings.ReviewRunCountNext *= 2;
        // The in-app review is requested here once the review manager exists.
    }
    GameSettings.ReviewRunCount += 1;
}

SpawnPoint* GameManager::FindPlayerStart() const {
    if (!CurrentGameWorld) return nullptr;
    for (SpawnPoint* point : CurrentGameWorld->GetComponentsInChildren<SpawnPoint>(true)) {
        if (point->PlayerStart) return point;
    }
    return nullptr;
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
    InstantiatePlayer(copy->position, copy->rotation);
    GameUI = Engine::Ref<Engine::GameObject>(runtime().Find("GameUI"));
    // The interstitial ad is preloaded here once the ad manager exists.
}

void GameManager::OnLevelLoadStart() {
    auto* route = CurrentGameWorld ? CurrentGameWorld->GetComponent<Terrain::RouteBase>() : nullptr;
    if (!route) {
        runtime().Platform().CrashReporter().RecordError("the world has no route", "", "GenerateTrack");
        return;
    }
    try {
        route->GenerateTrack();
    } catch (const std::exception& error) {
        ReportError(error, "GenerateTrack");
    }
}

void GameManager::handleGameMessage(const Messages::GamestartMessage&) {
    _oldTimestamp = 0;
    ShowVersion(false);
    if (Dashboard) Dashboard->SetActive(true);
}

void GameManager::handleSpawnPointMessage(const Messages::SpawnPointMessage& message) {
    spawnPoints.emplace_back(message.Content, false);
}

void GameManager::handlePowerUpMessage(const Messages::PowerUpMessage&) {
    // Repairs, respawns and experience points join here together with the pickups.
}

void GameManager::InstantiatePlayer(const glm::vec3& position, const glm::quat& rotation) {
    if (Engine::GameObject* live = _currentPlayerCar.Get()) runtime().Destroy(live);
    if (!CurrentPlayerCar) {
        runtime().Platform().CrashReporter().RecordError("no vehicle template", "", "InstantiatePlayer");
        return;
    }
    Engine::GameObject* vehicle = runtime().Instantiate(*CurrentPlayerCar, position, rotation);
    _currentPlayerCar = Engine::Ref<Engine::GameObject>(vehicle);
    if (Engine::GameObject* camera = runtime().Find("/Camera")) {
        if (auto* follow = camera->GetComponent<IsometricCameraFollow>()) follow->SetPlayer(vehicle);
    }
    // The dashboard's gauges are pointed at the new vehicle here once they exist.
    Publish<Messages::WarningLightMessage>(Common::WarningLightType::None);
}

void GameManager::InstantiatePlayer(const std::shared_ptr<TransformCopy>& copy) {
    Common::ButtonType turnWheelState = Common::ButtonType::None;
    bool leftPressed = false;
    bool rightPressed = false;
    glm::quat heading(1, 0, 0, 0);
    if (Engine::GameObject* live = _currentPlayerCar.Get()) {
        if (auto* controller = live->GetComponent<Vehicle::VehicleController>()) {
            turnWheelState = controller->TurnWheelState;
            leftPressed = controller->LeftPressed;
            rightPressed = controller->RightPressed;
        }
        heading = Engine::QuaternionFromEuler({0, live->transform().EulerAngles().y, 0});
    }
    copy->rotation = heading;
    InstantiatePlayer(copy->position, heading);
    if (Engine::GameObject* fresh = _currentPlayerCar.Get()) {
        if (auto* controller = fresh->GetComponent<Vehicle::VehicleController>()) {
            controller->LeftPressed = leftPressed;
            controller->RightPressed = rightPressed;
            controller->TurnWheelState = turnWheelState;
        }
    }
}

void GameManager::ChangeAndInstantiatePlayer(Engine::GameObject* vehicle) {
    SpawnPoint* start = FindPlayerStart();
    if (!start || !vehicle) return;
    CurrentPlayerCar = Engine::Ref<Engine::GameObject>(vehicle);
    glm::vec3 position = start->transform().Position();
    // The vehicle stands on the ground below the start point, lifted by half its stabilizer's height
    // (h); the ground is found by a ray from 2h above, 10h long. Until ray casts exist the "no
    // ground" branch holds: the vehicle stands at the start point's height.
    InstantiatePlayer(position, start->transform().Rotation());
    SessionStats.SelectedVehicle = vehicle->Name();
    SaveSessionStats();
}

void GameManager::ShowMainMenuOrTOS() {
    if (GameSettings.TOSAccepted) {
        Publish<ButtonEventMessage>(ButtonType::MainMenuStart);
        if (BackgrounMusicManager* music = BackgrounMusicManager::Instance()) music->PlayBGM();
    } else {
        BackgrounMusicManager* music = BackgrounMusicManager::Instance();
        if (music && music->audioSource) music->audioSource->Stop();
        Publish<ButtonEventMessage>(ButtonType::TOSPanel);
    }
}

void GameManager::ShowVersion(bool) {
    // Finds "VersionText" and sets its visibility once the version label exists.
}

void GameManager::SetTimeScale(float timeScale) {
    runtime().Time().SetTimeScale(timeScale);
    runtime().Time().SetFixedDeltaTime(timeScale * Engine::Time::DefaultFixedDeltaTime);
}

void GameManager::LoadGameSettings() {
    GameSettings = _files->LoadGameSettings();
    ApplyListenerVolume();
}

void GameManager::SaveGameSettings() {
    _files->SaveGameSettings(GameSettings);
    ApplyListenerVolume();
}

void GameManager::ApplyListenerVolume() { runtime().Listener().SetVolume(GameSettings.AudioEnable ? 1.0f : 0.0f); }

void GameManager::LoadSessionStats() {
    SessionStats = _files->LoadSessionStats();
    if (SessionStats.SelectedVehicle.empty()) {
        if (!PlayerCars.empty() && PlayerCars.front()) CurrentPlayerCar = PlayerCars.front();
    } else {
        for (auto& car : PlayerCars) {
            if (car && car->Name() == SessionStats.SelectedVehicle) CurrentPlayerCar = car;
        }
    }
    SessionStats.Reset();
}

void GameManager::SaveSessionStats() { _files->SaveSessionStats(SessionStats); }

void GameManager::ReportError(const std::exception& error, std::string_view where) {
    runtime().Platform().CrashReporter().RecordException(error, where);
}

}  // namespace Kestrane

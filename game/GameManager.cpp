#include "game/GameManager.h"

#include <cstdio>
#include <glm/gtc/quaternion.hpp>

#include "audio/AudioManager.h"
#include "audio/BackgrounMusicManager.h"
#include "camera/IsometricCameraFollow.h"
#include "engine/core/EulerAngles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/SpawnPoint.h"
#include "game/Vector3Extensions.h"
#include "terrain/EndlessTrackLevel.h"
#include "terrain/PowerUpCollider.h"
#include "terrain/RouteBase.h"
#include "ui/tricks/ScoreAddViewer.h"
#include "vehicle/VehicleController.h"

namespace Kestrane {
namespace {

using Messages::ButtonEventMessage;
using ButtonType = Common::ButtonType;

/// The analytics service's standard names.
constexpr std::string_view AppOpenEvent = "app_open";
constexpr std::string_view SignUpMethodProperty = "sign_up_method";
constexpr int64_t AnalyticsSessionTimeoutSeconds = 30 * 60;

/// Seconds between a pickup's removal and its replacement.
constexpr double PowerUpRespawnDelay = 0.3;

using ScoreType = Common::Score::ScoreType;

bool PlaysScoreSound(ScoreType type) {
    return type != ScoreType::Time && type != ScoreType::PowerUp;
}

bool ShowsScorePopUp(ScoreType type) {
    return type == ScoreType::Waypoint || type == ScoreType::PowerUp || type == ScoreType::Through;
}

/// The kind of the pickup on a power-up template (its PowerUpCollider, on the template or a child),
/// or none.
std::optional<Common::PowerUpType> PowerUpTypeOf(const Engine::GameObject& powerUp) {
    if (auto* pickup = powerUp.GetComponentInChildren<PowerUpCollider>(true)) return pickup->PowerUp;
    return std::nullopt;
}

}  // namespace

std::string_view GameManager::StateName(GameStates state) {
    static constexpr std::string_view names[] = {"None",  "StartCountdown", "Running",       "Water",
                                                 "Dead",  "Pause",          "MainMenu",      "LoadingScreen",
                                                 "GameEndScreen", "GameRestart", "TOS"};
    auto index = static_cast<size_t>(state);
    return index < std::size(names) ? names[index] : "Unknown";
}

void GameManager::Awake() {
    if (!ClaimInstance()) return;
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
    WatchLocale();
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
    _buttonToken.Subscribe<ButtonEventMessage>(
        *_messenger, [this](const ButtonEventMessage& message) { handleButtonMessage(message); });
    _gameMessageToken.Subscribe<Messages::GamestartMessage>(
        *_messenger, [this](const Messages::GamestartMessage& message) { handleGameMessage(message); });
    _spawnToken.Subscribe<Messages::SpawnPointMessage>(
        *_messenger, [this](const Messages::SpawnPointMessage& message) { handleSpawnPointMessage(message); });
    _powerupToken.Subscribe<Messages::PowerUpMessage>(
        *_messenger, [this](const Messages::PowerUpMessage& message) { handlePowerUpMessage(message); });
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

void GameManager::WatchLocale() {
    Engine::Localization& localization = runtime().Platform().Localization();
    Engine::Ref<GameManager> self(this);
    _localeListener = localization.AddSelectedLocaleChanged([self](const std::string&) {
        if (self) self->StartCoroutine(self->WaitForLocalization());
    });
    if (!localization.IsInitialized()) StartCoroutine(WaitForLocalization());
}

Engine::Routine GameManager::WaitForLocalization() {
    Engine::Localization& localization = runtime().Platform().Localization();
    co_await Engine::WaitUntil{[&localization] { return localization.IsInitialized(); }};
    co_await Engine::WaitForSecondsRealtime{0.2};
}

void GameManager::OnDisable() {
    if (_localeListener) runtime().Platform().Localization().RemoveSelectedLocaleChanged(_localeListener);
    _localeListener = 0;
}

void GameManager::OnDestroy() {
    if (!_isInstance) return;
    for (Subscription* token : {&_buttonToken, &_gameMessageToken, &_spawnToken, &_powerupToken}) token->Reset();
    SaveSessionStats();
}

void GameManager::SetGameState(GameStates state) {
    if (state == GameStates::Running && _gameState != GameStates::Running) {
        _timestampStart = runtime().Time().RealtimeSinceStartup();
    }
    const bool runEnds = state == GameStates::Dead && _gameState != GameStates::Dead;
    _gameState = state;
    // The run's records go to the disk as soon as it ends: a phone may kill the game on the end
    // screen, long before this manager goes away.
    if (runEnds) SaveSessionStats();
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
    GameCanvas =
        Engine::Ref<Engine::UI::Canvas>(GameUI ? GameUI->GetComponent<Engine::UI::Canvas>() : nullptr);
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

void GameManager::handlePowerUpMessage(const Messages::PowerUpMessage& message) {
    if (_gameState != GameStates::Running) return;
    using Common::PowerUpType;
    switch (message.Content.Type) {
        case PowerUpType::PartFix:
            if (PlayerIsDamaged()) {
                InstantiatePlayer(TransformCopy::Create(_currentPlayerCar->transform()));
                PlaySound(Sound::RepairSpawn);
            } else {
                PlaySound(Sound::PickupCollected);
            }
            break;
        case PowerUpType::Boost:
        case PowerUpType::Battery:
            PlaySound(Sound::PickupCollected);
            break;
        case PowerUpType::PartFixRemoved:
        case PowerUpType::BoostRemoved: {
            Engine::Ref<Engine::GameObject> powerup(
                GetPowerUpByType(Common::PowerUpTypeByRemoved(message.Content.Type)));
            StartCoroutine(SpawnPowerUp(powerup, message.Content.TransformCopy));
            break;
        }
        case PowerUpType::Experience:
            AddScore(Common::Score::PartRemove, ScoreType::PartRemove);
            PlaySound(Sound::PickupCollected);
            break;
        default:
            break;
    }
}

bool GameManager::PlayerIsDamaged() const {
    // No live vehicle, or one without a controller, has nothing a repair could replace.
    Engine::GameObject* vehicle = _currentPlayerCar.Get();
    if (!vehicle) return false;
    auto* controller = vehicle->GetComponent<Vehicle::VehicleController>();
    return controller && controller->IsDamaged();
}

void GameManager::AddScore(int score, ScoreType scoreType) {
    if (score == 0) return;
    if (PlaysScoreSound(scoreType)) PlaySound(Sound::Score);
    SessionStats.AddScore(score, scoreType);
    // One level per award at most: a big award catches up over the following awards.
    if (SessionStats.ScoreWithoutTime() >= SessionStats.NextLevel()) SessionStats.Level += 1;
    if (ShowsScorePopUp(scoreType)) ShowScorePopUp(score);
    Kestrane::Publish<Messages::ScoreMessage>(*this, Common::ScoreMessageType::Coin);
}

void GameManager::AddScore(float value, ScoreType scoreType) {
    SessionStats.AddScore(value, scoreType);
}

void GameManager::ShowScorePopUp(int score) {
    if (!ScoreAddViewer || !GameCanvas) return;
    Engine::GameObject* popUp = runtime().Instantiate(*ScoreAddViewer, &GameCanvas->transform());
    popUp->SetActive(true);
    PlaceOverVehicle(*popUp);
    if (auto* viewer = popUp->GetComponentInChildren<UI::ScoreAddViewer>(true)) viewer->SetScore(score);
}

void GameManager::PlaceOverVehicle(Engine::GameObject& element) const {
    Engine::Camera* camera = Engine::Camera::Main(runtime());
    Engine::GameObject* vehicle = _currentPlayerCar.Get();
    if (!camera || !vehicle) return;
    auto* rect = element.GetComponent<Engine::UI::RectTransform>();
    if (!rect) rect = element.AddComponent<Engine::UI::RectTransform>();
    // Pixels from the screen's bottom left become canvas units from the canvas's bottom left.
    glm::vec3 screen = camera->WorldToScreenPoint(vehicle->transform().Position());
    float pixelsPerUnit = GameCanvas->ScaleFactor({camera->PixelWidth(), camera->PixelHeight()});
    rect->anchorMin = rect->anchorMax = glm::vec2(0);
    rect->anchoredPosition = glm::vec2(screen) / pixelsPerUnit;
}

void GameManager::PlaySound(Sound sound) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    switch (sound) {
        case Sound::Score:
            audio->PlayAudioClip(audio->Score);
            break;
        case Sound::RepairSpawn:
            audio->PlayAudioClip(audio->RepairSpawn);
            break;
        case Sound::PickupCollected:
            audio->PlayAudioClip(audio->PickupCollected);
            break;
    }
}

std::shared_ptr<TransformCopy> GameManager::ReserveSpawnPoint() {
    std::vector<std::pair<std::shared_ptr<TransformCopy>, bool>*> candidates;
    for (auto& entry : spawnPoints) {
        if (!entry.first->StartPosition && !entry.second) candidates.push_back(&entry);
    }
    // A fresh copy has an identity rotation, so a power-up placed there stands upright.
    if (candidates.empty()) return std::make_shared<TransformCopy>();
    // The draw leaves out the last candidate of two or more, as the game always has.
    const int count = static_cast<int>(candidates.size());
    auto* chosen = candidates[runtime().Random().Range(0, count - 1)];
    chosen->second = true;
    return chosen->first;
}

void GameManager::FreeSpawnPoint(const std::shared_ptr<TransformCopy>& pos) {
    if (!pos) return;
    for (auto& [point, reserved] : spawnPoints) {
        if (point->StartPosition || !reserved) continue;
        if (Extensions::Vector3Extensions::CompareXZ(point->position, pos->position)) reserved = false;
    }
}

Engine::Routine GameManager::SpawnPowerUp(Engine::Ref<Engine::GameObject> powerup,
                                          std::shared_ptr<TransformCopy> freePosition) {
    co_await Engine::WaitForSeconds{PowerUpRespawnDelay};
    if (!powerup) co_return;
    // Reserve first, so the point being freed is never the one the new power-up takes.
    std::shared_ptr<TransformCopy> reserved = ReserveSpawnPoint();
    if (freePosition) FreeSpawnPoint(freePosition);
    Engine::GameObject* spawned = runtime().Instantiate(*powerup, reserved->position, reserved->rotation);
    // The replacement belongs to the track piece of its point and goes with it, so a long run
    // leaves no pickups behind.
    if (Engine::Transform* piece = TrackPieceOf(reserved)) spawned->transform().SetParent(piece);
    if (Common::Config::EnablePowerupLifeTime) {
        try {
            if (auto* pickup = spawned->GetComponentInChildren<PowerUpCollider>(true)) pickup->StartPowerup(PowerUpLifeTime);
        } catch (const std::exception& error) {
            ReportError(error, "SpawnPowerUp");
        }
    }
}

void GameManager::ForgetSpawnPoint(const std::shared_ptr<TransformCopy>& point) {
    std::erase_if(spawnPoints, [&point](const auto& entry) { return entry.first == point; });
}

Engine::Transform* GameManager::TrackPieceOf(const std::shared_ptr<TransformCopy>& point) const {
    if (!CurrentGameWorld) return nullptr;
    for (SpawnPoint* spawnPoint : CurrentGameWorld->GetComponentsInChildren<SpawnPoint>(true)) {
        if (spawnPoint->Position() != point) continue;
        for (Engine::Transform* node = &spawnPoint->transform(); node; node = node->Parent()) {
            if (node->gameObject().GetComponent<Terrain::EndlessTrackLevel>()) return node;
        }
        return nullptr;
    }
    return nullptr;
}

Engine::Routine GameManager::SpawnPowerUpWithDelay(float delay, Engine::Ref<Engine::GameObject> powerup) {
    co_await Engine::WaitForSeconds{delay};
    StartCoroutine(SpawnPowerUp(std::move(powerup), nullptr));
}

Engine::GameObject* GameManager::GetPowerUpByType(Common::PowerUpType powerUpType) const {
    for (const auto& powerUp : PowerUps) {
        if (powerUp && PowerUpTypeOf(*powerUp) == powerUpType) return powerUp.Get();
    }
    return nullptr;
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
    Kestrane::Publish<Messages::WarningLightMessage>(*this, Common::WarningLightType::None);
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

float GameManager::StabilizerHalfHeight(const Engine::GameObject& vehicle) {
    auto* controller = vehicle.GetComponent<Vehicle::VehicleController>();
    Engine::GameObject* stabilizer = controller ? controller->Stabilizer.Get() : nullptr;
    auto* renderer = stabilizer ? stabilizer->GetComponent<Engine::Renderer>() : nullptr;
    if (!renderer) return 0;
    return renderer->WorldBounds().extents.y * stabilizer->transform().LossyScale().y *
           vehicle.transform().LossyScale().y;
}

float GameManager::GroundHeightBelow(const glm::vec3& point, float halfHeight) {
    Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Find(runtime());
    if (!physics || halfHeight <= 0) return point.y;
    // Trigger volumes (waypoints, pickups) are no ground to stand on.
    auto hit = physics->Raycast(point + glm::vec3(0, 2 * halfHeight, 0), glm::vec3(0, -1, 0), 10 * halfHeight,
                                Engine::LayerMask::Everything, Engine::QueryTriggerInteraction::Ignore);
    return hit ? hit->point.y + halfHeight : point.y;
}

void GameManager::ChangeAndInstantiatePlayer(Engine::GameObject* vehicle) {
    SpawnPoint* start = FindPlayerStart();
    if (!start || !vehicle) return;
    CurrentPlayerCar = Engine::Ref<Engine::GameObject>(vehicle);
    glm::vec3 position = start->transform().Position();
    position.y = GroundHeightBelow(position, StabilizerHalfHeight(*vehicle));
    InstantiatePlayer(position, start->transform().Rotation());
    SessionStats.SelectedVehicle = vehicle->Name();
    SaveSessionStats();
}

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

void GameManager::ShowVersion(bool) {
    // Finds "VersionText" and sets its visibility once the version label exists.
}

void GameManager::SetTimeScale(float timeScale) {
    runtime().Time().SetTimeScale(timeScale);
    runtime().Time().SetFixedDeltaTime(timeScale * Engine::Time::DefaultFixedDeltaTime);
}

void GameManager::LoadGameSettings() {
    GameSettings = _files->LoadGameSettings();
    _settingsLoaded = true;
    ApplyListenerVolume();
}

void GameManager::SaveGameSettings() {
    if (_settingsLoaded) _files->SaveGameSettings(GameSettings);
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
    _statsLoaded = true;
}

void GameManager::SaveSessionStats() {
    // Statistics that were never loaded (a start-up that failed before) are empty: writing them
    // would replace the player's records, and the next save their last good copy too.
    if (_statsLoaded) _files->SaveSessionStats(SessionStats);
}

void GameManager::ReportError(const std::exception& error, std::string_view where) {
    runtime().Platform().CrashReporter().RecordException(error, where);
}

}  // namespace Kestrane

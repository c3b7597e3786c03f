#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/CopyAhead.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/Common.h"
#include "game/Messages.h"
#include "game/SceneSingleton.h"
#include "game/Subscription.h"
#include "game/TransformCopy.h"
#include "game/settings/GameFilesStore.h"
#include "game/settings/GameSessionStats.h"
#include "game/settings/GameSettings.h"
#include "messenger/GameMessengerHub.h"

namespace Kestrane {

/// The one game controller of the game scene: owns the message hub, the settings and statistics,
/// chooses and creates the world, places the player's vehicle, keeps the game state and the run
/// clock and reacts to the screen flow. It is made anew with every load of the scene, so its
/// start-up runs once per run; it comes into play before every other component and subscribes
/// first, so its reactions come before everybody else's.
class GameManager : public Engine::Component, public SceneSingleton<GameManager> {
public:
    enum class GameStates : int32_t {
        None = 0,
        StartCountdown = 1,
        Running = 2,
        Water = 3,
        Dead = 4,
        Pause = 5,
        MainMenu = 6,
        LoadingScreen = 7,
        GameEndScreen = 8,
        GameRestart = 9,
        TOS = 10,
    };

    /// Runs before every other component of the scene.
    static constexpr int ExecutionOrder = -1000;

    using SceneSingleton<GameManager>::Instance;  // the current game manager, or null
    /// The state's name as written in logs and session summaries ("Running").
    static std::string_view StateName(GameStates state);

    // Tuned in the scene.
    std::vector<Engine::Ref<Engine::GameObject>> GameWorlds;  // world templates to choose from
    Engine::Ref<Engine::GameObject> CurrentPlayerCar;         // vehicle template that is placed
    std::vector<Engine::Ref<Engine::GameObject>> PlayerCars;  // selectable vehicle templates
    std::vector<Engine::Ref<Engine::GameObject>> PowerUps;    // power-up templates
    float PowerUpLifeTime = 10;                               // seconds, for respawned power-ups
    int PowerUpCount = 4;                                     // not read by the game
    Engine::Ref<Engine::GameObject> ScoreAddViewer;           // pop-up template for some scores
    Engine::Ref<Engine::GameObject> Dashboard;                // speedometer and tachometer

    // Run state that others read.
    /// The run's feature switches; a new game manager starts with the defaults, so whoever changes
    /// them does so on every load of the scene, before it wakes.
    Common::RunConfig Config;
    GameSessionStats SessionStats;
    ::GameSettings GameSettings;
    Engine::Ref<Engine::GameObject> CurrentGameWorld;  // the world instance of this run
    Engine::Ref<Engine::GameObject> GameUI;            // the object "GameUI", found when the level is loaded
    /// The game interface's canvas (on GameUI), parent of the score pop-ups; found with GameUI.
    Engine::Ref<Engine::UI::Canvas> GameCanvas;
    /// Registered spawn points, in registration order, with their reserved flag. Keys are compared
    /// by identity.
    std::vector<std::pair<std::shared_ptr<TransformCopy>, bool>> spawnPoints;

    static void Fields(Engine::FieldList<GameManager> f) {
        f("GameWorlds", &GameManager::GameWorlds);
        f("CurrentPlayerCar", &GameManager::CurrentPlayerCar);
        f("PlayerCars", &GameManager::PlayerCars);
        f("PowerUps", &GameManager::PowerUps);
        f("PowerUpLifeTime", &GameManager::PowerUpLifeTime);
        f("PowerUpCount", &GameManager::PowerUpCount);
        f("ScoreAddViewer", &GameManager::ScoreAddViewer);
        f("Dashboard", &GameManager::Dashboard);
    }

    GameMessenger::GameMessengerHub& Messenger() const { return *_messenger; }
    GameStates GameState() const { return _gameState; }
    /// Writing Running while not running starts the run clock.
    void SetGameState(GameStates state);
    /// Seconds driven in this run, pauses left out; read while Running.
    float GameTime() const;
    /// The live vehicle, or null.
    Engine::GameObject* Player() const { return _currentPlayerCar.Get(); }
    /// The player's car for components that look it up: the live vehicle, or else the first object
    /// tagged "Player" (scenes without a manager's car, as in a component's own tests). Not the tag
    /// first: the parts a car loses keep its tag, and after a repair kit has replaced the car those
    /// of the old one come first among the tagged objects.
    static Engine::GameObject* FindPlayerCar(const Engine::Runtime& runtime);

    void handleButtonMessage(const Messages::ButtonEventMessage& message);
    void handleGameMessage(const Messages::GamestartMessage& message);
    void handleSpawnPointMessage(const Messages::SpawnPointMessage& message);
    void handlePowerUpMessage(const Messages::PowerUpMessage& message);

    /// Awards points: counts them in the statistics (the score, the high score, the type's own
    /// field), raises the level by at most one (and announces it to the banners), plays the score
    /// sound (not for Time and PowerUp), shows the pop-up for Waypoint, PowerUp and Through, and
    /// tells the coin display. 0 does nothing.
    void AddScore(int score, Common::Score::ScoreType scoreType);
    /// Adds seconds or metres (DriveTime, Distance, AirTime) silently; other types are ignored.
    void AddScore(float value, Common::Score::ScoreType scoreType);

    /// Takes a random free spawn point (never the last free one of two or more, and never a
    /// player start) and marks it reserved. With none free, a fresh copy at the origin, unreserved.
    std::shared_ptr<TransformCopy> ReserveSpawnPoint();
    /// Frees every reserved spawn point with the same x and z as `pos` (y is not compared).
    void FreeSpawnPoint(const std::shared_ptr<TransformCopy>& pos);
    /// Drops a point from the table (by identity): its track piece is gone, so nothing may be
    /// spawned there any more.
    void ForgetSpawnPoint(const std::shared_ptr<TransformCopy>& point);
    /// Places a copy of `powerup` at a newly reserved spawn point 0.3 s from now, then frees
    /// `freePosition` (the taken pickup's point; none frees nothing).
    Engine::Routine SpawnPowerUp(Engine::Ref<Engine::GameObject> powerup,
                                 std::shared_ptr<TransformCopy> freePosition);
    /// Waits `delay` game seconds, then starts SpawnPowerUp(powerup, none).
    Engine::Routine SpawnPowerUpWithDelay(float delay, Engine::Ref<Engine::GameObject> powerup);
    /// The first template of PowerUps whose pickup is of this kind, or null.
    Engine::GameObject* GetPowerUpByType(Common::PowerUpType powerUpType) const;

    /// Places a new vehicle from CurrentPlayerCar, replacing the live one.
    void InstantiatePlayer(const glm::vec3& position, const glm::quat& rotation);
    /// Replaces the live vehicle at the copy's position, upright with the same heading and the same
    /// steering buttons held. The copy's rotation is changed to that heading.
    void InstantiatePlayer(const std::shared_ptr<TransformCopy>& copy);
    /// Vehicle selection: places the chosen template on the player start and remembers it.
    void ChangeAndInstantiatePlayer(Engine::GameObject* vehicle);
    void ShowMainMenuOrTOS();
    void ShowVersion(bool enabled);
    /// Scales game time; the physics step follows so slow motion stays smooth.
    void SetTimeScale(float timeScale);

    void LoadGameSettings();
    /// Writes the settings, unless they were never loaded.
    void SaveGameSettings();
    void LoadSessionStats();
    /// Writes the statistics, unless they were never loaded; also done when the run ends (Dead).
    void SaveSessionStats();

    void Awake() override;
    /// Makes the score pop-up's copy ahead, on a frame away from the points that take it.
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The track piece the spawn point with this registered pose lies in, or null (a point of the
    /// world itself, or one no longer there).
    Engine::Transform* TrackPieceOf(const std::shared_ptr<TransformCopy>& point) const;
    void ChooseWorld();
    void Subscribe();
    void OnLoadingScreenClose();
    void OnLevelLoadDone();
    void OnLevelLoadStart();
    void AdvanceReviewCounter();
    void SetUpAnalyticsOnAndroid();
    void ApplyListenerVolume();
    void ReportError(const std::exception& error, std::string_view where);
    /// Listens to locale changes (until disabled); each, like a package still starting up, starts
    /// WaitForLocalization.
    void WatchLocale();
    /// Waits until the localization package is ready, then 0.2 s of real time.
    Engine::Routine WaitForLocalization();
    /// The audio manager's clips that the game manager plays.
    enum class Sound { Score, RepairSpawn, PickupCollected };
    void PlaySound(Sound sound);
    /// Tells the banners that a level was completed (the level reached travels as the value).
    void AnnounceLevelUp();
    /// A copy of the pop-up template under the game canvas, at the live vehicle's screen position.
    void ShowScorePopUp(int score);
    /// Pins an element of the game canvas to the live vehicle's screen position.
    void PlaceOverVehicle(Engine::GameObject& element) const;
    /// Points the dashboard's speedometer and tachometer at the new vehicle.
    void HandOverToDashboard(Engine::GameObject& vehicle);
    /// The live vehicle has lost parts (its controller says so).
    bool PlayerIsDamaged() const;
    /// The first spawn point marked as player start among the world's children, or null.
    class SpawnPoint* FindPlayerStart() const;
    /// Half the height of the vehicle's stabilizer (its renderer's box, by both vertical scales); 0
    /// without one.
    static float StabilizerHalfHeight(const Engine::GameObject& vehicle);
    /// Where a vehicle of that half height stands on the ground below `point`: a ray from 2h above,
    /// 10h long; without ground (or physics) the point's own height.
    float GroundHeightBelow(const glm::vec3& point, float halfHeight);
    std::shared_ptr<GameMessenger::GameMessengerHub> _messenger;
    std::optional<Settings::GameFilesStore> _files;
    float _timestampStart = 0;
    GameStates _gameState = GameStates::None;
    float _oldTimestamp = 0;
    Engine::Ref<Engine::GameObject> _currentPlayerCar;
    Engine::CopyAhead _popUpAhead;
    Subscription _buttonToken;
    Subscription _gameMessageToken;
    Subscription _spawnToken;
    Subscription _powerupToken;
    int _localeListener = 0;  // 0: not listening
    bool _isInstance = false;
    bool _settingsLoaded = false;  // only loaded records are ever saved
    bool _statsLoaded = false;
};

}  // namespace Kestrane

#pragma once

#include <cstdint>
#include <string_view>

#include "game/settings/ScoreType.h"

/// The game's shared vocabulary: tags, file names, tuned thresholds, feature switches, point
/// values, analytics event names and the enumerations that travel in messages. Everything here but
/// RunConfig is fixed when the program is built and never changes during play.
///
/// A namespace rather than a class of static members, so that other headers can forward-declare
/// an enumeration (`namespace Kestrane::Common { enum class ButtonType : int32_t; }`) instead of
/// pulling in the whole vocabulary.
namespace Kestrane::Common {

/// Seconds a trick or information text stays on screen.
inline constexpr float TextTimeout = 3.0f;
/// Seconds a timed trick (air time, two wheels) must last before it counts.
inline constexpr float TrickThreshHold = 1.0f;
/// Push on a broken-off part, per kilogram of its mass: each axis is drawn from ±PartKillForce × mass.
inline constexpr float PartKillForce = 350.0f;
/// Seconds a respawned power-up stays before it disappears, when power-up lifetimes are enabled.
inline constexpr float PowerUpDefaultLifeTime = 10.0f;
/// Finished runs between two interstitial ads.
inline constexpr int RunCountAdsThreshold = 3;
inline constexpr int SpeedKillThreshold = 5;
inline constexpr float BatteryLowThreshold = 3.0f;

/// Scene tag of the player's vehicle; trigger volumes compare the entering object's tag with it.
inline constexpr std::string_view TAG_PLAYER = "Player";
inline constexpr std::string_view TAG_LOADINGSCREEN = "LoadingScreen";
inline constexpr std::string_view TAG_SKIDMARKS_CONTROLLER = "SkidmarksController";
inline constexpr std::string_view TAG_WORLD = "World";
/// Tags of the automatic (non-player) cars and of the points that steer them.
inline constexpr std::string_view TAG_AUTOMATIC_CAR = "AUTOMATIC_CAR";
inline constexpr std::string_view TAG_AUTOMATIC_TURN_POINT = "TURNPOINT";
inline constexpr std::string_view TAG_AUTOMATIC_END_POINT = "ENDPOINT";

/// Content of a BodyPartMessageRemove that removes every part at once.
inline constexpr std::string_view MESSAGE_ALL = "all";
/// A CameraMessage with this content is not an orbit target; the follow cameras and the UI
/// visibility switches ignore it.
inline constexpr std::string_view CAMERA_AUDIO = "CAMERA_AUDIO";

/// The pages the menu buttons open in the system browser, by their names in the game's link table
/// (assets/links.json, read by LinkTargets): the addresses are configuration data, not code.
inline constexpr std::string_view URL_HOMEPAGE = "homepage";
inline constexpr std::string_view URL_PRIVACY = "privacy";
inline constexpr std::string_view URL_MUSIC = "music";
inline constexpr std::string_view URL_FONT = "font";

/// Appended to the persistent data folder; the leading slash is part of the name.
inline constexpr std::string_view FILE_SAVEGAME = "/savegame.json";
inline constexpr std::string_view FILE_GAMESETTINGS = "/gamesettings.json";

/// Feature switches, fixed for the whole process.
namespace Config {
inline constexpr bool EnableSpeedKill = true;
/// The stall timer ends a run that stands still too long.
inline constexpr bool EnableSuicideTimer = true;
/// Respawned power-ups disappear after their lifetime.
inline constexpr bool EnablePowerupLifeTime = false;
inline constexpr bool EnablePowerupParticles = false;
/// Steering follows the input directly instead of through the vehicle's input curve.
inline constexpr bool UseHardSteering = true;
/// Hides the version label for clean screenshots.
inline constexpr bool ScreenshotMode = false;
}  // namespace Config

/// The feature switches a run may change: the game manager holds the run's own (GameManager::Config),
/// which the headless runner sets from its command line.
struct RunConfig {
    /// The battery gauge drains while driving; off, it stays full and the battery never dies (long
    /// test drives that do not look for batteries).
    bool EnableBattery = true;
};

/// Points per trick unit (per second of air time, per loop, per prop, ...).
namespace Score {
inline constexpr int Water = 2;
inline constexpr int Airtime = 2;
inline constexpr int TwoWheels = 2;
inline constexpr int Looping = 5;
inline constexpr int Barreling = 5;
inline constexpr int Under = 1;
inline constexpr int LoopTheLoop = 10;
inline constexpr int Drift = 1;
inline constexpr int PartRemove = 3;
inline constexpr int TerrainProp = 2;
inline constexpr int TrackScore = 6;
inline constexpr int PowerUp = 10;
inline constexpr int Through = 10;

/// The statistics keys; the type lives with the statistics records, which store it by number.
using ScoreType = Kestrane::ScoreType;
}  // namespace Score

/// Names of the analytics events, as the analytics service receives them.
namespace Analytics {
inline constexpr std::string_view KillBody = "killbody";
inline constexpr std::string_view ConsentWithdraw = "ConsentWithdraw";
inline constexpr std::string_view GameReview = "GameReview";
inline constexpr std::string_view HandleInterstitialOpened = "HandleInterstitialOpened";
inline constexpr std::string_view HandleInterstitialClosed = "HandleInterstitialClosed";
inline constexpr std::string_view HandleInterstitialFailedToLoad = "HandleInterstitialFailedToLoad";
inline constexpr std::string_view HandleInterstitialLoaded = "HandleInterstitialLoaded";
inline constexpr std::string_view WaypointReached = "WaypointReached";
inline constexpr std::string_view GameOver = "GameOver";
}  // namespace Analytics

/// Why the vehicle is killed or damaged.
enum class BodyPartKillType : int32_t {
    None = 0,
    ForceKill = 1,
    ForceKillNoMessage = 2,
    ForceKillDontBreak = 3,
    PlayerDead = 4,
    BatteryDead = 5,
    BatteryLow = 6,
};

enum class NearType : int32_t { None = 0, HitStart = 1, HitEnd = 2, HitAlready = 3 };

/// Which wheels left or regained the ground; every LeftEnd or RightEnd is followed by an AllEnd.
enum class WheelOffGround : int32_t {
    None = 0,
    LeftStart = 1,
    LeftEnd = 2,
    RightStart = 3,
    RightEnd = 4,
    FrontStart = 5,
    FrontEnd = 6,
    RearStart = 7,
    RearEnd = 8,
    AllStart = 9,
    AllEnd = 10,
};

enum class RampLoopType : int32_t {
    None = 0,
    LoopStartEnter = 1,
    LoopEndEnter = 2,
    LoopComplete = 3,
    RampStart = 4
};

enum class Drift : int32_t { None = 0, Start = 1, End = 2, Display = 3, NoDisplay = 4 };

/// Controls and screen-flow events. The numbers are stored in scene data (button bindings), so
/// they never change.
enum class ButtonType : int32_t {
    None = 0,
    Left = 1,
    LeftRelease = 2,
    Right = 3,
    RightRelease = 4,
    Pause = 5,
    PauseClose = 6,
    PauseCloseAbout = 7,
    AboutClose = 8,
    MainMenuStart = 9,
    MainMenuClose = 10,
    LoadingScreenStart = 11,
    LoadingScreenClose = 12,
    EndScreenStart = 13,
    EndScreenClose = 14,
    GameRestart = 15,
    BoostFinished = 16,
    TOSPanel = 17,
    LevelLoadDone = 18,
    LevelLoadStart = 19,
    CarChangerStart = 20,
    CarChangerClose = 21,
    DeadFlagClose = 22,
};

enum class BoostType : int32_t { None = 0, BoostStart = 1, BoostEnd = 2 };

/// A pickup's kind, and the events around it: a taken pickup that is removed again reports its
/// kind as the matching ...Removed value.
enum class PowerUpType : int32_t {
    None = 0,
    PartFix = 1,
    PartFixRemoved = 2,
    Boost = 3,
    BoostRemoved = 4,
    BoostEnd = 5,
    Experience = 6,
    Battery = 7,
};

enum class TerrainPropType : int32_t {
    None = 0,
    NonDestroyable = 1,
    Destroyable = 2,
    DestroyableFromBlender = 3,
    TrackStart = 4,
    TrackEnd = 5,
    Score = 6,
};

enum class TrickBoosterType : int32_t { None = 0, Front = 1, Rear = 2, Sideways = 3, Straight = 4 };

enum class SuicideMessageType : int32_t { None = 0, Start = 1, Stop = 2 };

enum class AudioSourceMessageType : int32_t { None = 0, UI = 1 };

enum class WarningLightType : int32_t { None = 0, Warning = 1, Critical = 2 };

enum class DashboardType : int32_t { None = 0, Speed = 1, Distance = 2 };

enum class ScoreMessageType : int32_t { None = 0, Coin = 1 };

/// Whether a diagnostic line reaches the platform log: always on desktop, on phones only in
/// debug builds (release phone builds keep their log clean).
constexpr bool DebugLogWrites(bool debugBuild, bool mobile) {
    return debugBuild || !mobile;
}

/// A diagnostic line to the platform log, subject to DebugLogWrites for this build.
void DEBUG_LOG(std::string_view message);

/// The pickup kind that a removal event stands for: PartFixRemoved -> PartFix,
/// BoostRemoved -> Boost, anything else (a kind that is not a removal) -> None.
PowerUpType PowerUpTypeByRemoved(PowerUpType powerUpType);

}  // namespace Kestrane::Common

/*
 * Runs the game session from one claimed instance: it creates the message hub, loads settings and
 * statistics, spawns a world and keeps the score. Awake does this in a fixed order, because
 * choosing a world reads the loaded statistics and subscribing needs the hub. During play the
 * integer AddScore feeds the statistics, sounds, pop-ups and messages, while SetGameState stamps
 * the start of the clock and detects the end of a run. Statistics are written when a world is
 * spawned, when a run ends, for points paid after that, and on destruction.
 */
#include "game/GameManager.h"

#include <cstdio>

#include "audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "ui/tricks/ScoreAddViewer.h"

namespace Kestrane {
namespace {

/// The analytics service's standard names.
constexpr std::string_view SignUpMethodProperty = "sign_up_method";
constexpr int64_t AnalyticsSessionTimeoutSeconds = 30 * 60;

using ScoreType = Common::Score::ScoreType;

bool PlaysScoreSound(ScoreType type) {
    return type != ScoreType::Time && type != ScoreType::PowerUp;
}

bool ShowsScorePopUp(ScoreType type) {
    return type == ScoreType::Waypoint || type == ScoreType::PowerUp || type == ScoreType::Through;
}

}  // namespace

std::string_view GameManager::StateName(GameStates state) {
    // Indexed by the enumerator's number, so the order must follow GameStates. A negative value
    // becomes a huge index in the cast and ends as Unknown, like any other value past the end.
    static constexpr std::string_view names[] = {
        "None",     "StartCountdown", "Running",       "Water",       "Dead", "Pause",
        "MainMenu", "LoadingScreen",  "GameEndScreen", "GameRestart", "TOS"};
    auto index = static_cast<size_t>(state);
    return index < std::size(names) ? names[index] : "Unknown";
}

void GameManager::Awake() {
    // A manager whose claim fails stops here without setting _isInstance, which Update and
    // OnDestroy test before they touch anything.
    if (!ClaimInstance()) return;
    _isInstance = true;

    if (Dashboard) Dashboard->SetActive(false);
    _messenger = std::make_shared<GameMessenger::GameMessengerHub>();
    Engine::ICrashReporter& reporter = runtime().Platform().CrashReporter();
    // The handler holds the reporter by reference, so the crash reporter must outlive the hub.
    _messenger->SetNonFatalReporter(
        [&reporter](const std::exception& error) { reporter.RecordException(error, "message delivery"); });
    _gameState = GameStates::None;

    SessionStats = GameSessionStats();
    // Has to exist before the two loads below, and before ChooseWorld, which saves.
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
    // Avoids the same world twice in a row. With fewer than two worlds there is no other to draw,
    // and the redraw loop below would never end.
    if (!lastWorld.empty() && count >= 2) {
        for (int candidate = 0; candidate < count; ++candidate) {
            const Engine::GameObject* world = GameWorlds[candidate].Get();
            // Matched by prefix because the saved name is the spawned object's, which may be
            // longer than its template's. With three worlds and candidate 1 played last, a draw of
            // 1 is repeated until it gives 0 or 2; any other first draw stands.
            if (!world || !lastWorld.starts_with(world->Name())) continue;
            while (index == candidate) index = runtime().Random().Range(0, count);
            break;
        }
    }
    Engine::GameObject* chosen = GameWorlds[index].Get();
    // An empty slot is reported and start-up goes on without a world, leaving LastWorld as it was.
    if (!chosen) {
        runtime().Platform().CrashReporter().RecordError("world template missing", "", "ChooseWorld");
        return;
    }
    Engine::GameObject* world = runtime().Instantiate(*chosen);
    CurrentGameWorld = Engine::Ref<Engine::GameObject>(world);
    SessionStats.LastWorld = world->Name();
    SaveSessionStats();
}

// The handlers capture this, so OnDestroy has to reset all four tokens before the manager is gone.
void GameManager::Subscribe() {
    _buttonToken.Subscribe<Messages::ButtonEventMessage>(
        *_messenger, [this](const Messages::ButtonEventMessage& message) { handleButtonMessage(message); });
    _gameMessageToken.Subscribe<Messages::GamestartMessage>(
        *_messenger, [this](const Messages::GamestartMessage& message) { handleGameMessage(message); });
    _spawnToken.Subscribe<Messages::SpawnPointMessage>(
        *_messenger,
        [this](const Messages::SpawnPointMessage& message) { handleSpawnPointMessage(message); });
    _powerupToken.Subscribe<Messages::PowerUpMessage>(
        *_messenger, [this](const Messages::PowerUpMessage& message) { handlePowerUpMessage(message); });
}

void GameManager::SetUpAnalyticsOnAndroid() {
    // Our analytics stand-in has no dependencies to fix, so it is available at once; a real SDK
    // answers on a worker thread and this runs there.
    Engine::IAnalytics& analytics = runtime().Platform().Analytics();
    // Sixteen random bytes become 32 hexadecimal digits, a new id on each call. Each snprintf
    // writes two digits and a terminator that the next one overwrites, hence 33 characters: bytes
    // 10 and 255 give 0aff.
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
    // The callback tests this reference instead of capturing this, so a locale change after the
    // manager is gone starts no routine.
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
    // Zero means no listener, so a second disable removes nothing.
    _localeListener = 0;
}

void GameManager::OnDestroy() {
    if (!_isInstance) return;
    for (Subscription* token : {&_buttonToken, &_gameMessageToken, &_spawnToken, &_powerupToken})
        token->Reset();
    SaveSessionStats();
}

void GameManager::SetGameState(GameStates state) {
    // Only entering Running from another state sets a new stamp; setting Running again leaves the
    // clock alone.
    if (state == GameStates::Running && _gameState != GameStates::Running) {
        _timestampStart = runtime().Time().RealtimeSinceStartup();
    }
    // Must be worked out before _gameState is overwritten. Setting Dead a second time does not
    // count as another end.
    const bool runEnds = state == GameStates::Dead && _gameState != GameStates::Dead;
    _gameState = state;
    // The run's records go to the disk as soon as it ends: a phone may kill the game on the end
    // screen, long before this manager goes away.
    if (runEnds) SaveSessionStats();
}

// Adds the real time since Running was last entered to what _oldTimestamp holds: 12 held and 5
// seconds since the stamp give 17.
float GameManager::GameTime() const {
    return _oldTimestamp + (runtime().Time().RealtimeSinceStartup() - _timestampStart);
}

void GameManager::AddScore(int score, ScoreType scoreType) {
    if (score == 0) return;
    if (PlaysScoreSound(scoreType)) PlaySound(Sound::Score);
    // The points are counted first, so that the level check and the save at the end both see them.
    SessionStats.AddScore(score, scoreType);
    // One level per award at most: a big award catches up over the following awards.
    if (SessionStats.ScoreWithoutTime() >= SessionStats.NextLevel()) {
        // Raised before the announcement, which reads Level for its banner.
        SessionStats.Level += 1;
        AnnounceLevelUp();
    }
    if (ShowsScorePopUp(scoreType)) ShowScorePopUp(score);
    Kestrane::Publish<Messages::ScoreMessage>(*this, Common::ScoreMessageType::Coin);
    // Points paid out after the run ended (a prop hit just before) still count, and the run's
    // records went to the disk when it ended: they follow at once, as the game may be killed on the
    // end screen.
    if (_gameState == GameStates::Dead) SaveSessionStats();
}

void GameManager::Update() {
    if (_isInstance) _popUpAhead.Tick(runtime(), ScoreAddViewer.Get());
}

void GameManager::AnnounceLevelUp() {
    Messages::DisplayTextMessageContent banner;
    banner.type = Messages::DisplayTextMessageType::DisplayTextLevelUp;
    banner.value = SessionStats.Level;
    Kestrane::Publish<Messages::DisplayTextMessage>(*this, std::move(banner));
}

// Only adds to the statistics, with no sound, level check, pop-up, message or save. The argument's
// type picks the overload: 2.0f comes here, 2 goes to the other.
void GameManager::AddScore(float value, ScoreType scoreType) {
    SessionStats.AddScore(value, scoreType);
}

void GameManager::ShowScorePopUp(int score) {
    // The points are already counted by now, so a missing template or canvas costs only the
    // pop-up.
    if (!ScoreAddViewer || !GameCanvas) return;
    // The copy made ahead, when there is one: the frame of the points builds no objects.
    auto copies = _popUpAhead.Take(ScoreAddViewer.Get());
    // Without a prepared copy one is built on the spot; either way the canvas becomes its parent.
    Engine::GameObject* popUp =
        copies.empty() ? runtime().Instantiate(*ScoreAddViewer, &GameCanvas->transform())
                       : runtime().InstantiatePrepared(std::move(copies), &GameCanvas->transform());
    popUp->SetActive(true);
    PlaceOverVehicle(*popUp);
    if (auto* viewer = popUp->GetComponentInChildren<UI::ScoreAddViewer>(true)) viewer->SetScore(score);
}

// GameCanvas must be set, which ShowScorePopUp checks before calling. Without a main camera or a
// vehicle the element stays where it was.
void GameManager::PlaceOverVehicle(Engine::GameObject& element) const {
    Engine::Camera* camera = Engine::Camera::Main(runtime());
    Engine::GameObject* vehicle = _currentPlayerCar.Get();
    if (!camera || !vehicle) return;
    auto* rect = element.GetComponent<Engine::UI::RectTransform>();
    if (!rect) rect = element.AddComponent<Engine::UI::RectTransform>();
    // Pixels from the screen's bottom left become canvas units from the canvas's bottom left.
    glm::vec3 screen = camera->WorldToScreenPoint(vehicle->transform().Position());
    // At a scale factor of 2, a vehicle at pixel (600, 400) gets the anchored position (300, 200).
    float pixelsPerUnit = GameCanvas->ScaleFactor({camera->PixelWidth(), camera->PixelHeight()});
    rect->anchorMin = rect->anchorMax = glm::vec2(0);
    rect->anchoredPosition = glm::vec2(screen) / pixelsPerUnit;
}

void GameManager::PlaySound(Sound sound) {
    AudioManager* audio = AudioManager::Instance();
    // Without an audio manager the sound is dropped and scoring carries on.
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

void GameManager::SetTimeScale(float timeScale) {
    runtime().Time().SetTimeScale(timeScale);
    // The fixed step scales along, so slow motion keeps the number of steps per real second: at
    // 0.5 each step covers half the default time.
    runtime().Time().SetFixedDeltaTime(timeScale * Engine::Time::DefaultFixedDeltaTime);
}

void GameManager::LoadGameSettings() {
    GameSettings = _files->LoadGameSettings();
    // Set only once the load has returned; if it throws, SaveGameSettings will not write unloaded
    // settings over the stored ones.
    _settingsLoaded = true;
    ApplyListenerVolume();
}

void GameManager::SaveGameSettings() {
    if (_settingsLoaded) _files->SaveGameSettings(GameSettings);
    // Applied even when nothing was written, so a changed AudioEnable takes effect at once.
    ApplyListenerVolume();
}

void GameManager::ApplyListenerVolume() {
    runtime().Listener().SetVolume(GameSettings.AudioEnable ? 1.0f : 0.0f);
}

void GameManager::LoadSessionStats() {
    SessionStats = _files->LoadSessionStats();
    if (SessionStats.SelectedVehicle.empty()) {
        if (!PlayerCars.empty() && PlayerCars.front()) CurrentPlayerCar = PlayerCars.front();
    } else {
        for (auto& car : PlayerCars) {
            // A saved name that matches no car leaves CurrentPlayerCar unchanged; if several
            // match, the last one wins.
            if (car && car->Name() == SessionStats.SelectedVehicle) CurrentPlayerCar = car;
        }
    }
    SessionStats.Reset();
    // Comes last, so a failure anywhere above keeps SaveSessionStats from writing.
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

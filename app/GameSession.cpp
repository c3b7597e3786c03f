/*
 * Builds the platform, runtime and systems in dependency order, loads the game scene, and later
 * describes the run as a line of JSON. The constructor does all the setup and installs a scene
 * source on the runtime, which applies the world, vehicle and battery options to the scenes loaded
 * through it. The pause and the summary ask for the game manager afresh at each call and cope with
 * there being none.
 */
#include "app/GameSession.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/SessionTally.h"
#include "app/StartUpRequirements.h"
#include "app/WorldChoice.h"
#include "content/GameContent.h"
#include "engine/core/SceneData.h"
#include "game/GameHub.h"
#include "game/GameManager.h"
#include "game/Messages.h"

namespace Kestrane::App {
namespace {

uint64_t RandomSeed(Engine::Platform& platform) {
    uint8_t bytes[8];
    platform.CryptoRandomSource().Fill(bytes);
    uint64_t seed = 0;
    // The first byte ends up in the highest eight bits. Bytes 0, 0, 0, 0, 0, 0, 1, 2 give 1 * 256
    // + 2 = 258.
    for (uint8_t byte : bytes) seed = (seed << 8u) | byte;
    return seed;
}

}  // namespace

std::filesystem::path GameSession::AssetsFolder(const AppOptions& options) {
    return options.assetsDir.empty() ? KESTRANE_DEFAULT_ASSETS : options.assetsDir;
}

GameSession::GameSession(const AppOptions& options) {
    std::filesystem::path assets = AssetsFolder(options);
    // Comes before the platform is given the data folder, so a failed check leaves the constructor
    // with nothing built.
    StartUpRequirements::CheckAssetsFolder(assets);
    _platform = std::make_unique<Engine::Platform>(
        Engine::DataFolders(assets.string(), options.dataDir),
        Engine::PlatformIdentity(Engine::PlatformIdentity::Parse(options.platform)));
    // Links open in the browser only from a window; headless runs log them.
    if (!options.headless) _platform->SetUrlOpener(std::make_unique<Engine::SdlUrlOpener>());
    _physics = std::make_unique<Engine::PhysicsWorld>();
    _runtime = std::make_unique<Engine::Runtime>();
    _runtime->SetPlatform(*_platform);
    _runtime->AddSystem(*_physics);
    // Tests whether a seed was given, not its value, so a seed of 0 is used as it is. The random
    // draw needs the platform made above.
    _seed = options.seed ? *options.seed : RandomSeed(*_platform);
    // Seeded before the content and scene load, so whatever they draw from this generator repeats
    // with the seed too.
    _runtime->Random().InitState(_seed);
    _animation = std::make_unique<Engine::AnimationSystem>(*_runtime);
    _canvases = std::make_unique<Engine::UI::CanvasSystem>(*_runtime);
    _renderer = std::make_unique<Engine::RenderSystem>(*_runtime);

    // Headless runs keep time with the null output; a window gets the sound device when there is one.
    using Output = Engine::AudioSystem::Output;
    _audio = std::make_unique<Engine::AudioSystem>(*_runtime, options.loopbackAudio ? Output::Loopback
                                                              : options.headless    ? Output::Null
                                                                                    : Output::Automatic);
    GameContent::RegisterComponents(*_runtime);
    GameContent::Load(*_runtime, assets);
    // Captures copies, because the runtime keeps this function after the constructor's options
    // reference may have gone.
    _runtime->SetSceneSource([assets, world = options.world, vehicle = options.vehicle,
                              battery = options.battery](Engine::Runtime& runtime, const std::string& name) {
        const std::filesystem::path file = assets / "scenes" / (name + ".json");
        const bool loaded = Engine::SceneData::LoadScene(runtime, file);
        // Stands before the early return so that the check also gets to see a game scene that
        // failed to load.
        if (name == SceneName) StartUpRequirements::CheckGameScene(runtime, file, loaded);
        if (!loaded) return false;
        // Before the scene wakes: the game manager chooses its world when it starts up.
        if (!world.empty() && name == SceneName) KeepOnlyWorld(runtime, world);
        if (!vehicle.empty() && name == SceneName) KeepOnlyVehicle(runtime, vehicle);
        // Unlike the two filters above, this applies to a scene of any name, provided it brought a
        // game manager.
        if (GameManager* manager = LoadedGameManager(runtime)) manager->Config.EnableBattery = battery;
        return true;
    });
    // Needs the scene source set above. If this throws, the constructor fails and the members
    // built so far are destroyed in reverse order of declaration.
    _runtime->LoadSceneNow(SceneName);
}

bool GameSession::PauseForBackground() {
    GameManager* manager = GameManager::Instance();
    // Any state but Running, including an existing pause, publishes nothing and returns false.
    if (!manager || manager->GameState() != GameManager::GameStates::Running) return false;
    Publish<Messages::ButtonEventMessage>(_sender, Common::ButtonType::Pause);
    return true;
}

std::string_view GameSession::ReasonWord(std::string_view reasonKey) {
    // Both "" and "random" give "wreck", while "cut" stays "cut". In that last case the result
    // views the caller's own characters, so it is valid only as long as they are.
    return reasonKey.empty() || reasonKey == "random" ? "wreck" : reasonKey;
}

std::string GameSession::SummaryLine(const SessionTally* tally, std::string_view reason) {
    // The ordered kind keeps keys in the order they are added. A headless replay compares these
    // lines as text, so reordering, renaming or adding a key makes earlier recordings differ.
    nlohmann::ordered_json line;
    GameManager* manager = GameManager::Instance();
    line["state"] = manager ? GameManager::StateName(manager->GameState()) : "None";
    line["world"] = manager && manager->CurrentGameWorld ? manager->CurrentGameWorld->Name() : "";
    line["score"] = manager ? manager->SessionStats.Score : 0;
    line["highScore"] = manager ? manager->SessionStats.HighScore : 0;
    line["level"] = manager ? manager->SessionStats.Level : 0;
    line["seed"] = _seed;
    line["frames"] = _runtime->Time().FrameCount();
    line["gameSeconds"] = _runtime->Time().time();
    line["reason"] = reason;
    line["distance"] = manager ? manager->SessionStats.Distance : 0.0f;
    line["runCount"] = manager ? manager->GameSettings.RunCount : 0;
    // Without a tally these keys are left out altogether, not written as zeros.
    if (tally) {
        line["driveTime"] = tally->DriveSeconds();
        line["adShown"] = tally->AdShown();
        line["reviewRequested"] = tally->ReviewRequested();
        line["waypoints"] = tally->Waypoints();
        line["piecesCreated"] = tally->PiecesCreated();
        line["piecesRemoved"] = tally->PiecesRemoved();
        line["propsBroken"] = SessionTally::PropsBroken();
        line["batteryPickups"] = tally->Taken(Common::PowerUpType::Battery);
        line["boosts"] = tally->Taken(Common::PowerUpType::Boost);
        // Set to an empty object first, so a run that took none still prints {} and the key is
        // there. The tricks and scoreByType below do the same.
        line["powerUps"] = nlohmann::ordered_json::object();
        for (auto [type, count] : tally->PowerUpsTaken()) line["powerUps"][SessionTally::Name(type)] = count;
        line["tricks"] = nlohmann::ordered_json::object();
        for (const auto& [kind, count] : tally->Tricks()) line["tricks"][kind] = count;
        line["scoreByType"] = nlohmann::ordered_json::object();
        if (manager) {
            for (auto [type, points] : manager->SessionStats.PointsByType) {
                line["scoreByType"][SessionTally::Name(type)] = points;
            }
        }
    }
    // Without an indent argument dump() writes no line breaks, which keeps the summary to a single
    // line.
    return line.dump();
}

}  // namespace Kestrane::App

// The engine's sound in the loopback mix of a real run: the driving car's rolling sound rises in
// pitch with its speed (every frequency of the clip moves with the pitch, so the mix's zero
// crossings follow it), stops for a pause and rolls on after it, and is silent once the car has
// died. The music and the effect
// player are turned down, so the engine is all there is to hear.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/GameHub.h"
#include "game/GameManager.h"
#include "tests/support/TempFolder.h"
#include "vehicle/VehicleController.h"

namespace Kestrane {
namespace {

using GameStates = GameManager::GameStates;

/// What the left channel of some frames of the mix sounds like.
struct Heard {
    float loudness = 0;   // root mean square
    float crossings = 0;  // rising zero crossings a second
};

Heard Listen(const std::vector<float>& mix) {
    Heard heard;
    if (mix.size() < 4) return heard;
    double sum = 0;
    int rising = 0;
    for (size_t index = 0; index < mix.size(); index += 2) {
        sum += static_cast<double>(mix[index]) * mix[index];
        if (index >= 2 && mix[index - 2] < 0 && mix[index] >= 0) ++rising;
    }
    const double frames = static_cast<double>(mix.size() / 2);
    heard.loudness = static_cast<float>(std::sqrt(sum / frames));
    heard.crossings = static_cast<float>(rising / (frames / Engine::AudioSystem::MixRate()));
    return heard;
}

struct Moment {
    float speed;  // km/h
    float pitch;  // of the engine's source
    Heard heard;  // over the half second before
};

TEST(EngineSoundMixTest,
     TheDrivingCarsEngineRisesInPitchWithItsSpeedPausesWithTheGameAndIsSilentAfterItsDeath) {
    Engine::Testing::TempFolder folder{"kestrane-engine-mix"};
    App::AppOptions options;
    options.dataDir = folder.String();
    options.headless = true;
    options.loopbackAudio = true;
    options.seed = 4;
    options.world = "Meadow";
    options.autopilot = "drive";
    App::GameSession session(options);
    if (session.Audio().OutputName() != "loopback") GTEST_SKIP() << "no OpenAL loopback device here";
    App::HeadlessDriver driver(session, options.autopilot);
    ASSERT_TRUE(driver.PlayUntil(GameStates::Running, 30 * 60)) << "terms, menu, countdown";
    Engine::Runtime& runtime = session.Runtime();
    GameManager& manager = *GameManager::Instance();
    Engine::GameObject* car = manager.Player();
    auto& vehicle = *car->GetComponent<Vehicle::VehicleController>();
    auto& engine = *car->GetComponent<Engine::AudioSource>();
    std::vector<Engine::AudioSource*> others = {
        runtime.Find("BackgroundMusic")->GetComponent<Engine::AudioSource>(),
        runtime.Find("AudioManager")->GetComponent<Engine::AudioSource>()};

    std::vector<float> mix;  // the latest half second
    auto frame = [&] {
        for (Engine::AudioSource* source : others) source->volume = 0;
        driver.Frame();
        const std::vector<float>& last = session.Audio().LastMix();
        mix.insert(mix.end(), last.begin(), last.end());
        const size_t halfSecond = static_cast<size_t>(Engine::AudioSystem::MixRate());  // stereo: 2 × 0.5 s
        if (mix.size() > halfSecond)
            mix.erase(mix.begin(), mix.end() - static_cast<std::ptrdiff_t>(halfSecond));
    };
    auto moment = [&] { return Moment{vehicle.Speed(), engine.pitch, Listen(mix)}; };

    // The start sound plays out, then the rolling sound follows the speed.
    for (int index = 0; index < 90; ++index) frame();
    ASSERT_TRUE(engine.clip && engine.clip->name == "EngineLoop") << "rolling 1.5 s into the run";
    const Moment early = moment();
    for (int index = 0; index < 6 * 60; ++index) frame();
    const Moment later = moment();
    ASSERT_EQ(manager.GameState(), GameStates::Running);
    EXPECT_GT(later.speed, early.speed + 15) << "the car picked up speed";
    EXPECT_GT(later.pitch, early.pitch * 1.5f);
    EXPECT_NEAR(later.pitch, 0.7f + later.speed / 20, 0.3f) << "0.7 at a standstill, 1 more per 20 km/h";
    EXPECT_GT(early.heard.loudness, 0.01f) << "the engine is heard";
    EXPECT_GT(later.heard.loudness, 0.01f);
    EXPECT_NEAR(later.heard.crossings / early.heard.crossings, later.pitch / early.pitch,
                0.2f * later.pitch / early.pitch)
        << "the mix rises with the pitch: " << early.heard.crossings << " -> " << later.heard.crossings
        << " Hz";

    // A pause silences the engine at once; resumed, it rolls on.
    ASSERT_TRUE(session.PauseForBackground());
    frame();
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_LT(Listen(session.Audio().LastMix()).loudness, 1e-4f) << "silent while paused";
    Publish<Messages::ButtonEventMessage>(std::make_shared<int>(0), Common::ButtonType::PauseClose);
    for (int index = 0; index < 3; ++index) frame();
    ASSERT_EQ(manager.GameState(), GameStates::Running);
    EXPECT_TRUE(engine.isPlaying() && engine.clip->name == "EngineLoop") << "rolling again";
    EXPECT_GT(Listen(session.Audio().LastMix()).loudness, 0.01f);

    // The car dies as the height limit kills it; the stop sound goes to the (silenced) effect player.
    Publish<Messages::BodyPartKillMessage>(*car->GetComponent<Vehicle::VehicleController>(),
                                           Common::BodyPartKillType::ForceKill);
    for (int index = 0; index < 30 && manager.GameState() != GameStates::Dead; ++index) frame();
    ASSERT_EQ(manager.GameState(), GameStates::Dead);
    for (int index = 0; index < 31; ++index) frame();
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_LT(Listen(mix).loudness, 1e-4f) << "silent after its death";
}

}  // namespace
}  // namespace Kestrane

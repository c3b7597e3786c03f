/*
 * Checks the engine sound of a vehicle through its states: silent under the handbrake, a start
 * clip, a rolling clip whose pitch follows the speed, silence in a pause and one stop sound at the
 * end. The fixture builds a bare vehicle with short made-up clips, and the tests set handbrake,
 * speed and game state by hand, then step frames. Starting and rolling are read from the vehicle's
 * own source, while the stop sound leaves as a message that the fixture counts.
 */
#include "audio/EngineSoundManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "support/GameFixture.h"
#include "vehicle/VehicleController.h"

namespace Kestrane {
namespace {

using States = GameManager::GameStates;

// A constant signal at 8000 samples a second, so 0.5 s gives 4000 samples. Only the length and the
// identity of a clip matter to these tests.
std::shared_ptr<Engine::AudioClip> Clip(const char* name, float seconds) {
    return std::make_shared<Engine::AudioClip>(name, 8000,
                                               std::vector<float>(static_cast<size_t>(seconds * 8000), 0.1f));
}

class EngineSoundManagerTest : public Testing::GameFixture {
protected:
    EngineSoundManagerTest() {
        MakeWorld("Meadow");
        LoadScene();
        MakeVehicle();
        // Set before any frame runs, so the vehicle stays silent until a test lets the handbrake
        // off.
        controller->SetHandbrake(true);
        stopToken =
            Manager().Messenger().Subscribe<AudioSourceMessage>([this](const AudioSourceMessage& message) {
                // Compares pointers, so only the very clip given to the engine as Stopping is
                // counted.
                if (message.Content.audioClip == stopping) ++stopSounds;
            });
    }
    /// A vehicle with its controller, its own source and the engine sound.
    void MakeVehicle() {
        // Also called in the middle of a test for a second vehicle: it overwrites controller,
        // source and engine, so the old vehicle must not be reached through them afterwards.
        Engine::GameObject* vehicle = runtime.CreateGameObject("Vehicle");
        controller = vehicle->AddComponent<Vehicle::VehicleController>();
        controller->RequestReset = true;  // the speed stays as the test sets it: there is no body to measure
        source = vehicle->AddComponent<Engine::AudioSource>();
        source->playOnAwake = false;
        source->loop = false;  // Rolling restarts by itself; a looping source would loop Starting
        engine = vehicle->AddComponent<Vehicle::EngineSoundManager>();
        engine->Starting = Clip("Starting", 0.5f);
        engine->Rolling = Clip("Rolling", 1.0f);
        engine->Stopping = stopping;
    }
    // Initialised before the constructor body runs, so MakeVehicle can already hand it out. Each
    // vehicle gets this same clip, which keeps the count in stopToken's handler valid for later
    // ones.
    std::shared_ptr<Engine::AudioClip> stopping = Clip("Stopping", 0.5f);
    // Uses the base fixture's runtime, which outlives it because derived members are destroyed
    // before the base.
    Engine::AudioSystem audio{runtime, Engine::AudioSystem::Output::Null};
    Vehicle::VehicleController* controller = nullptr;
    Engine::AudioSource* source = nullptr;
    Vehicle::EngineSoundManager* engine = nullptr;
    int stopSounds = 0;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> stopToken;
};

TEST_F(EngineSoundManagerTest, StartsWhenTheHandbrakeComesOffThenRolls) {
    Manager().SetGameState(States::StartCountdown);
    Frames(5);
    EXPECT_FALSE(source->isPlaying()) << "silent while the handbrake holds";
    controller->SetHandbrake(false);
    Frames(1);
    EXPECT_EQ(source->clip, engine->Starting);
    EXPECT_FLOAT_EQ(source->pitch, 1.0f);
    Manager().SetGameState(States::Running);
    // The start clip lasts 0.5 s, or 30 frames at 60 a second. It began in the single frame above,
    // so it is still on after 21 frames and over after 41.
    Frames(20);
    EXPECT_EQ(source->clip, engine->Starting) << "the start sound plays out";
    Frames(20);
    EXPECT_EQ(source->clip, engine->Rolling) << "then the rolling sound follows";
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(EngineSoundManagerTest, RollingPitchFollowsTheSpeed) {
    controller->SetHandbrake(false);
    Manager().SetGameState(States::Running);
    Frames(40);
    ASSERT_EQ(source->clip, engine->Rolling);
    // The expected pitch is 0.7 + |speed| / 20: 10 km/h gives 1.2, and reversing at 20 gives the
    // same 1.7 as driving forward.
    const std::pair<float, float> cases[] = {{0, 0.7f}, {20, 1.7f}, {40, 2.7f}, {-20, 1.7f}, {10, 1.2f}};
    for (auto [speed, pitch] : cases) {
        controller->SetSpeed(speed);
        const float before = source->pitch;
        Frames(1);
        // From 0.7 towards 1.7 the first frame reaches 0.75. After 300 more the gap has shrunk by
        // 0.95 to the power of 301, far below the tolerance of the next check.
        EXPECT_NEAR(source->pitch, before + (pitch - before) * 0.05f, 1e-4f) << "5 % of the way each frame";
        Frames(300);
        EXPECT_NEAR(source->pitch, pitch, 1e-3f) << speed << " km/h";
    }
}

TEST_F(EngineSoundManagerTest, PauseSilencesAndResumingRollsOnAtTheSamePitch) {
    controller->SetHandbrake(false);
    controller->SetSpeed(20);
    Manager().SetGameState(States::Running);
    Frames(100);
    const float pitch = source->pitch;
    Press(Common::ButtonType::Pause);
    Manager().SetGameState(States::Pause);
    // No frame runs between the state change and this check, so the silence cannot wait for the
    // next update.
    EXPECT_FALSE(source->isPlaying());
    Frames(30);
    EXPECT_FALSE(source->isPlaying()) << "stays silent through the pause";
    Manager().SetGameState(States::Running);
    Frames(1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, engine->Rolling);
    // At 20 km/h the pitch is close to 1.7 by now; one reset to 1.0 would be only about 1.04 after
    // this frame.
    EXPECT_NEAR(source->pitch, pitch, 0.05f);
}

TEST_F(EngineSoundManagerTest, TheStopSoundIsSentOnceWhenTheRunEnds) {
    // The second pass keeps the handbrake on, so nothing has sounded before the death, and the
    // stop sound is still due exactly once.
    for (bool wasSounding : {true, false}) {
        controller->SetHandbrake(!wasSounding);
        Manager().SetGameState(States::Running);
        Frames(40);
        EXPECT_EQ(source->isPlaying(), wasSounding);
        Manager().SetGameState(States::Dead);
        Frames(30);
        EXPECT_EQ(stopSounds, 1) << (wasSounding ? "after rolling" : "from silence");
        EXPECT_FALSE(source->isPlaying() && source->clip == engine->Rolling) << "the rolling sound stops";
        // The next vehicle of the next run.
        runtime.DestroyImmediate(&engine->gameObject());
        // Cleared after the old vehicle is gone, so nothing sent while it was destroyed counts for
        // the next pass.
        stopSounds = 0;
        // Placed before the run, it starts (and waits for the start message) in its first frame.
        Manager().SetGameState(States::StartCountdown);
        MakeVehicle();
        Frames(1);
    }
}

}  // namespace
}  // namespace Kestrane

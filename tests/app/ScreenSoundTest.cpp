// The sound of the screens, heard in the loopback mix of the real scene: silence on the terms
// panel, the music from the main menu on, and each of the countdown's three ticks above it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "game/Subscription.h"
#include "tests/support/TempFolder.h"

namespace Kestrane::App {
namespace {

using GameStates = GameManager::GameStates;

/// Root mean square of a frame's interleaved mix.
float Loudness(const std::vector<float>& mix) {
    if (mix.empty()) return 0;
    double sum = 0;
    for (float sample : mix) sum += static_cast<double>(sample) * sample;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(mix.size())));
}

struct HeardFrame {
    GameStates state;
    float loudness;
    std::string effect;  // the clip the effect player was asked for this frame, or empty
};

TEST(ScreenSoundTest, TheMusicPlaysFromTheMainMenuOnAndTheCountdownTicksAreHeardAboveIt) {
    Engine::Testing::TempFolder folder{"kestrane-screen-sound"};
    AppOptions options;
    options.dataDir = folder.String();
    options.headless = true;
    options.loopbackAudio = true;
    options.seed = 2;
    GameSession session(options);
    if (session.Audio().OutputName() != "loopback") GTEST_SKIP() << "no OpenAL loopback device here";
    HeadlessDriver driver(session, "idle");

    std::vector<HeardFrame> heard;
    std::string asked;  // the effect asked for during the frame
    Subscription effects;
    const GameManager* listened = nullptr;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        driver.Frame();
        GameManager* manager = GameManager::Instance();
        if (!manager) continue;
        if (manager != listened) {  // each load of the scene has its own hub
            listened = manager;
            effects.Subscribe<AudioSourceMessage>(
                manager->Messenger(),
                [&asked](const AudioSourceMessage& message) { asked = message.Content.audioClip->name; });
        }
        heard.push_back({manager->GameState(), Loudness(session.Audio().LastMix()), asked});
        asked.clear();
        if (manager->GameState() == GameStates::Running && heard.size() > 60 &&
            heard[heard.size() - 60].state == GameStates::Running)
            break;
    }
    ASSERT_EQ(heard.back().state, GameStates::Running) << "through the terms, the menu and the countdown";

    float loudestOnTerms = 0;
    float quietestInMenu = 1;
    for (const HeardFrame& frame : heard) {
        if (frame.state == GameStates::TOS) loudestOnTerms = std::max(loudestOnTerms, frame.loudness);
        if (frame.state == GameStates::MainMenu) quietestInMenu = std::min(quietestInMenu, frame.loudness);
    }
    EXPECT_LT(loudestOnTerms, 1e-4f) << "no music before the terms are accepted";
    EXPECT_GT(quietestInMenu, 0.01f) << "the music plays in the main menu";

    std::vector<std::string> ticks;
    for (size_t index = 10; index + 6 < heard.size(); ++index) {
        if (heard[index].state != GameStates::StartCountdown || !heard[index].effect.starts_with("Countdown"))
            continue;
        ticks.push_back(heard[index].effect);
        float before = 0;
        float after = 0;
        for (size_t offset = 1; offset <= 6; ++offset) {
            before += heard[index - offset].loudness;
            after += heard[index + offset - 1].loudness;
        }
        EXPECT_GT(after, before * 1.3f)
            << "tick " << ticks.size() << " (" << heard[index].effect << ") over the music";
    }
    EXPECT_EQ(ticks, (std::vector<std::string>{"CountdownLow", "CountdownLow", "CountdownHigh"}));
}

}  // namespace
}  // namespace Kestrane::App

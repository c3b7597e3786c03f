/*
 * Checks how button clips are drawn, how clip requests reach the audio source, and how the single
 * manager lives and dies with its scene. The fixture puts the manager, its source and the UI
 * player on one object, then listens on the same messenger, so a test sees both the requests sent
 * and what the source ends up playing.
 */
#include "audio/AudioManager.h"

#include <gtest/gtest.h>

#include "audio/GameUIAudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "support/GameFixture.h"

namespace Kestrane {
namespace {

std::shared_ptr<Engine::AudioClip> Clip(const char* name, float seconds = 0.5f) {
    // The length comes from the sample count: 0.5 s at 8000 samples a second gives 4000 samples.
    return std::make_shared<Engine::AudioClip>(name, 8000,
                                               std::vector<float>(static_cast<size_t>(seconds * 8000), 0.1f));
}

class AudioManagerTest : public Testing::GameFixture {
protected:
    AudioManagerTest() {
        MakeWorld("Meadow");
        LoadScene();
        Engine::GameObject* object = runtime.CreateGameObject("AudioManager");
        manager = object->AddComponent<AudioManager>();
        source = object->AddComponent<Engine::AudioSource>();
        player = object->AddComponent<GameUIAudioPlayer>();
        Frames(1);
        token = Manager().Messenger().Subscribe<AudioSourceMessage>(
            [this](const AudioSourceMessage& message) { requests.push_back(message.Content.audioClip); });
    }
    // Built after the fixture base that owns `runtime` and before the constructor body adds the
    // source.
    Engine::AudioSystem audio{runtime, Engine::AudioSystem::Output::Null};
    AudioManager* manager = nullptr;
    Engine::AudioSource* source = nullptr;
    GameUIAudioPlayer* player = nullptr;
    std::vector<std::shared_ptr<Engine::AudioClip>> requests;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> token;
};

TEST_F(AudioManagerTest, RandomClipsNeverPickTheLastOfSeveral) {
    auto first = Clip("First"), second = Clip("Second"), third = Clip("Third");
    struct Case {
        AudioManager::Clips clips;
        std::set<std::shared_ptr<Engine::AudioClip>> possible;
    };
    // No clips give null and a single clip is still drawn; from two up, the last is left out.
    const Case cases[] = {
        {{}, {nullptr}},
        {{first}, {first}},
        {{first, second}, {first}},
        {{first, second, third}, {first, second}},
    };
    for (const Case& c : cases) {
        manager->ButtonClips = c.clips;
        std::set<std::shared_ptr<Engine::AudioClip>> seen;
        // The sets must match exactly, so there are enough draws for every possible clip to turn
        // up.
        for (int draw = 0; draw < 200; ++draw) seen.insert(manager->RandomButtonClip());
        EXPECT_EQ(seen, c.possible) << c.clips.size() << " clips";
    }
}

TEST_F(AudioManagerTest, TheLatestRequestWinsAndNoClipIsDropped) {
    auto first = Clip("First"), second = Clip("Second");
    manager->PlayAudioClip(first);
    manager->PlayAudioClip(second);
    manager->PlayAudioClip(nullptr);
    ASSERT_EQ(requests.size(), 2u) << "a missing clip is not sent";
    EXPECT_EQ(source->clip, second);
    EXPECT_TRUE(source->isPlaying());
    // Forty frames outlast the half-second clip as long as each takes over 12.5 ms.
    Frames(40);
    EXPECT_FALSE(source->isPlaying()) << "the effect ends with its clip";
}

TEST_F(AudioManagerTest, OneManagerPerSceneAndAFreshOneAfterAReload) {
    EXPECT_EQ(AudioManager::Instance(), manager);
    // A Ref turns false once its component is destroyed, where a raw pointer would dangle.
    Engine::Ref<AudioManager> second(runtime.CreateGameObject("Second")->AddComponent<AudioManager>());
    Frames(1);
    EXPECT_FALSE(second) << "the second manager removed its object";
    EXPECT_EQ(AudioManager::Instance(), manager);
    runtime.LoadScene("GameScene");
    Frames(1);
    EXPECT_EQ(AudioManager::Instance(), nullptr) << "the manager goes with its scene";
}

}  // namespace
}  // namespace Kestrane

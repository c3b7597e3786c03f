/*
 * Checks that one component of a type holds the scene's instance, that a later one gives way, and
 * that the instance empties when its holder goes. The fixture loads a scene in its constructor, so
 * the tests start with that scene's GameManager already in place. A claim is settled within
 * AddComponent, while a destroyed object goes with the next frame, so claims are asserted at once
 * and objects are looked up after Frames(1).
 */
#include "game/SceneSingleton.h"

#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/GameFixture.h"

namespace Kestrane {
namespace {

/// The smallest scene manager: it claims the instance and counts how far its Awake got.
class CountingManager : public Engine::Component, public SceneSingleton<CountingManager> {
public:
    int setUpCount = 0;
    void Awake() override {
        if (!ClaimInstance()) return;
        ++setUpCount;
    }
};

class SceneSingletonTest : public Testing::GameFixture {
protected:
    SceneSingletonTest() { LoadScene(); }

    template <class Manager>
    Manager& AddManager(const char* name) {
        return *runtime.CreateGameObject(name)->AddComponent<Manager>();
    }
};

TEST_F(SceneSingletonTest, ASecondManagerDestroysItsOwnObject) {
    CountingManager& first = AddManager<CountingManager>("First");
    CountingManager& second = AddManager<CountingManager>("Second");
    EXPECT_EQ(CountingManager::Instance(), &first);
    EXPECT_EQ(first.setUpCount, 1);
    // `second` can still be read here because its object goes only in the frame below; after
    // Frames(1) the reference must not be used.
    EXPECT_EQ(second.setUpCount, 0) << "the second went on setting itself up";
    Frames(1);
    EXPECT_EQ(runtime.Find("Second"), nullptr);
    EXPECT_NE(runtime.Find("First"), nullptr);
}

TEST_F(SceneSingletonTest, TheScenesOwnManagersKeepTheFirstInstance) {
    GameManager* game = GameManager::Instance();
    AddManager<GameManager>("AnotherGameManager");
    // The loaded scene brings no AudioManager, so this one claims the instance, unlike the
    // GameManager added above.
    AudioManager& audio = AddManager<AudioManager>("AudioManager");
    AddManager<AudioManager>("AnotherAudioManager");
    Frames(1);
    EXPECT_EQ(GameManager::Instance(), game);
    EXPECT_EQ(AudioManager::Instance(), &audio);
    EXPECT_EQ(runtime.Find("AnotherGameManager"), nullptr);
    EXPECT_EQ(runtime.Find("AnotherAudioManager"), nullptr);
}

TEST_F(SceneSingletonTest, TheInstanceReadsAbsentOnceDestroyedAndANewManagerClaimsIt) {
    CountingManager& first = AddManager<CountingManager>("First");
    runtime.Destroy(&first.gameObject());
    Frames(1);
    EXPECT_EQ(CountingManager::Instance(), nullptr);
    CountingManager& next = AddManager<CountingManager>("Next");
    EXPECT_EQ(CountingManager::Instance(), &next);
    EXPECT_EQ(next.setUpCount, 1);

    runtime.LoadSceneNow("GameScene");  // a new load brings its managers anew
    // No frame runs between the load and this check, so the load alone has to end the claim that
    // `next` held.
    EXPECT_EQ(CountingManager::Instance(), nullptr);
}

}  // namespace
}  // namespace Kestrane

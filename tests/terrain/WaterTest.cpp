// The Glacier's water jump from its template: what falls into the water, and what the water does.
#include "terrain/Water.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TrackFixture.h"
#include "audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/Subscription.h"
#include "terrain/WaterSplash.h"
#include "vehicle/VehiclePartCollision.h"

namespace Kestrane::Testing {
namespace {

using States = GameManager::GameStates;

/// Where the water of a water jump laid at the origin lies: below the gap between the ramps.
const glm::vec3 InTheWater(29, -1.2f, 0);

// Drops the vehicle, its parts and other objects into the water and records what follows. Sounds
// and removal messages are collected through subscriptions, while splashes are counted as children
// of the water object. Objects are moved by setting their position, so nothing falls by itself and
// each test decides when something enters.
class WaterTest : public TrackFixture {
protected:
    void SetUp() override {
        LoadWorld("Glacier");
        auto* audio = runtime.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
        // The clips are told apart by name alone, since the subscription below records the name of
        // each clip that is sent. Their ten samples carry no meaning.
        audio->Score = std::make_shared<Engine::AudioClip>("Score", 44100, std::vector<float>(10));
        audio->WaterSplash = std::make_shared<Engine::AudioClip>("Splash", 44100, std::vector<float>(10));
        piece = runtime.Instantiate(*runtime.Templates().Get("GlacierWaterJump"), glm::vec3(0),
                                    glm::quat(1, 0, 0, 0));
        water = piece->transform().Find("Water")->gameObject().GetComponent<Water>();
        // The water must be in view, because its trigger is switched off while it is off screen.
        LookAt(InTheWater);
        Manager().InstantiatePlayer({0, 5, 40}, glm::quat(1, 0, 0, 0));  // beside the piece, in the air
        Frames(2);
        Manager().SetGameState(States::Running);
        // Subscribing after the setup frames keeps anything sent while the scene starts out of the
        // lists.
        sounds.Subscribe<AudioSourceMessage>(
            [this](const AudioSourceMessage& message) { played.push_back(message.Content.audioClip->name); });
        removals.Subscribe<Messages::BodyPartMessageRemove>(
            [this](const Messages::BodyPartMessageRemove& message) {
                removed.push_back(message.Content);
                // The time is kept next to the content so that a test can measure the delay
                // between the plunge and the removal.
                removedAt.push_back(runtime.Time().time());
            });
    }

    /// Something that can fall in: a box body without gravity (the vehicle's tag if given).
    Engine::GameObject* Thing(const std::string& name, const std::string& tag = "Untagged",
                              Engine::Transform* parent = nullptr) {
        Engine::GameObject* thing = Body(name, tag, parent);
        thing->AddComponent<Engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        return thing;
    }
    /// The same without a collider (a body of its children's colliders), out of the water.
    Engine::GameObject* Body(const std::string& name, const std::string& tag,
                             Engine::Transform* parent = nullptr) {
        Engine::GameObject* thing = runtime.CreateGameObject(name, parent);
        thing->SetTag(tag);
        // A child gets neither a position nor a rigidbody of its own: its collider is meant to
        // belong to the parent's body.
        if (parent) return thing;
        thing->transform().SetPosition({0, 5, -40});
        // Without gravity the object waits beside the piece until Drop moves it.
        thing->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
        return thing;
    }

    /// Moves the object into the water and runs the physics steps that notice it.
    void Drop(Engine::GameObject& thing, const glm::vec3& offset = {0, 0, 0}) {
        thing.transform().SetPosition(InTheWater + offset);
        Frames(2);
    }

    // Counts the water's children, so it relies on splashes being created below the water and on
    // nothing else being there.
    int Splashes() { return static_cast<int>(water->transform().Children().size()); }
    int SplashSounds() { return static_cast<int>(std::count(played.begin(), played.end(), "Splash")); }

    Engine::GameObject* piece = nullptr;
    Water* water = nullptr;
    std::vector<std::string> played;
    std::vector<std::string> removed;
    std::vector<float> removedAt;
    // Declared after the lists that the callbacks write to, so the subscriptions are destroyed
    // before the lists are.
    Subscription sounds, removals;
};

TEST_F(WaterTest, TheVehiclesPlungeEndsTheRunWithTwoPointsASplashAndEveryPartRemovedAFifthOfASecondLater) {
    ASSERT_NE(water, nullptr);
    Engine::GameObject& car = *Manager().Player();
    const int score = Manager().SessionStats.Score;
    // The offset puts the car at x 32 and z 1, away from the default spot, so the checks below can
    // tell a splash at the car from one at a fixed place.
    Drop(car, {3, 0, 1});
    // Drop has already run two frames, so this time can be up to two frames later than the real
    // plunge. The tolerance of 2/60 on the delay below makes up for that.
    const float plungedAt = runtime.Time().time();
    EXPECT_EQ(Manager().GameState(), States::Water);
    EXPECT_EQ(Manager().SessionStats.Score - score, 2);
    EXPECT_EQ(std::count(played.begin(), played.end(), "Score"), 1) << "with the score sound";
    ASSERT_EQ(Splashes(), 1);
    const glm::vec3 splash = water->transform().Children().front()->Position();
    EXPECT_FLOAT_EQ(splash.x, car.transform().Position().x);
    EXPECT_FLOAT_EQ(splash.z, car.transform().Position().z);
    EXPECT_FLOAT_EQ(splash.y, water->transform().Position().y) << "on the surface";
    EXPECT_EQ(SplashSounds(), 1);
    EXPECT_TRUE(removed.empty());

    // Another collider of the same vehicle a moment later: no splash, no second score.
    Engine::GameObject* roof = Thing("Roof", "Player", &car.transform());
    // The roof first spends a frame 3 above the car and is then lowered, so that it enters the
    // water as a new collider while the car is already in it.
    roof->transform().SetLocalPosition({0, 3, 0});
    Frames(1);
    roof->transform().SetLocalPosition({0, 0, 0});
    Frames(2);
    EXPECT_EQ(Manager().SessionStats.Score - score, 2);
    EXPECT_EQ(Splashes(), 1);

    // Fifteen frames are 0.25 seconds, enough to pass the delay of 0.2. Comparing the whole list
    // also shows that the removal is sent just once.
    Frames(15);
    ASSERT_EQ(removed, std::vector<std::string>{"all"});
    EXPECT_NEAR(removedAt.front() - plungedAt, 0.2f, 2.0f / 60);
    EXPECT_EQ(SplashSounds(), 1);
}

TEST_F(WaterTest, WhatElseFallsInSplashesWithoutEndingTheRun) {
    struct Case {
        const char* name;
        std::function<Engine::GameObject*()> make;
        int splashes;
    };
    // The wheel has no collider on its own object, only on its child, so the water must cope with
    // a collider that sits below the body. The last row shows that a vehicle part without the tag
    // makes no splash, although an untagged prop does.
    const Case cases[] = {
        {"a body part broken off the vehicle",
         [this] {
             Engine::GameObject* part = Thing("Door", "Player");
             part->AddComponent<Vehicle::VehiclePartCollision>();
             return part;
         },
         1},
        {"a wheel come off with its part",
         [this] {
             Engine::GameObject* wheel = Body("WheelRearLeft", "Player");
             Thing("Model", "Player", &wheel->transform());
             return wheel;
         },
         1},
        {"a prop", [this] { return Thing("Tree"); }, 1},
        {"a loose part without the vehicle's tag",
         [this] {
             Engine::GameObject* part = Thing("Crate");
             part->AddComponent<Vehicle::VehiclePartCollision>();
             return part;
         },
         0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Splashes from earlier rows are still there, as each row takes only a few frames, so the
        // new ones are counted as a difference.
        const int splashes = Splashes();
        Engine::GameObject* thing = test.make();
        Frames(1);
        Drop(*thing);
        EXPECT_EQ(Manager().GameState(), States::Running);
        EXPECT_EQ(Splashes() - splashes, test.splashes);
        runtime.Destroy(thing);
        Frames(1);
    }
    // One sound for each of the three rows that splash.
    EXPECT_EQ(SplashSounds(), 3);
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(Manager().SessionStats.Score, 0);
}

TEST_F(WaterTest, ASplashPlaysEveryEmitterAndRemovesItselfAfter5_1Seconds) {
    Drop(*Thing("Tree"));
    ASSERT_EQ(Splashes(), 1);
    Engine::GameObject& splash = water->transform().Children().front()->gameObject();
    ASSERT_NE(splash.GetComponent<WaterSplash>(), nullptr);
    Frames(1);
    const auto emitters = splash.GetComponentsInChildren<Engine::ParticleSystem>();
    EXPECT_EQ(emitters.size(), 2u);
    for (auto* emitter : emitters) EXPECT_TRUE(emitter->IsPlaying()) << emitter->gameObject().Name();
    // With the frame above and the up to two from Drop, the splash is now 301 to 303 frames old,
    // about 5.05 seconds at most, and must still exist. Eight more frames bring it to at least
    // 309, or 5.15 seconds, past its lifetime of 5.1.
    Frames(5 * 60);
    EXPECT_EQ(Splashes(), 1);
    Frames(8);
    EXPECT_EQ(Splashes(), 0);
}

TEST_F(WaterTest, WaterOffScreenTakesNothingInAndWithoutASplashTheRunStillEndsSilently) {
    LookAt({0, 0, 400});
    Frames(1);
    EXPECT_FALSE(water->TriggerEnabled());
    Drop(*Manager().Player());
    EXPECT_EQ(Manager().GameState(), States::Running);
    EXPECT_EQ(Splashes(), 0);

    water->Splash = Engine::Ref<Engine::GameObject>();
    // The car is taken out before the water comes back into view, so that the next Drop is a fresh
    // entry and not an overlap left from the first one.
    Manager().Player()->transform().SetPosition({0, 5, 40});
    LookAt(InTheWater);
    Frames(2);
    EXPECT_TRUE(water->TriggerEnabled());
    Drop(*Manager().Player());
    EXPECT_EQ(Manager().GameState(), States::Water);
    EXPECT_EQ(Splashes(), 0);
    EXPECT_EQ(SplashSounds(), 0);
    Frames(15);
    // The removal does not depend on the splash: it follows the plunge even when there is nothing
    // to create or play.
    EXPECT_EQ(removed, std::vector<std::string>{"all"});
}

}  // namespace
}  // namespace Kestrane::Testing

// The height limit of both vehicle templates: beyond 20 m from height 0, once, and only in a run.
#include "vehicle/HeightKill.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/physics/Rigidbody.h"
#include "game/Subscription.h"
#include "support/VehicleWorld.h"

namespace Kestrane {
namespace {

using States = GameManager::GameStates;
using Testing::VehicleWorld;

class HeightKillTest : public ::testing::TestWithParam<const char*> {
protected:
    /// A new world with the vehicle made at `height`, floating there (no gravity on it): moving a
    /// live vehicle that far would tear its parts off.
    void Begin(float height) {
        kills.Reset();
        world.reset();
        world.emplace(GetParam());
        world->Manager().InstantiatePlayer({0, height, 0}, glm::quat(1, 0, 0, 0));
        for (auto* body : world->Vehicle().GetComponentsInChildren<Engine::Rigidbody>())
            body->SetUseGravity(false);
        limit = world->Vehicle().GetComponent<HeightKill>();
        requests = 0;
        kills.Subscribe<Messages::BodyPartKillMessage>([this](const Messages::BodyPartKillMessage& message) {
            if (message.Content == Common::BodyPartKillType::ForceKill &&
                message.Sender().get() == static_cast<void*>(static_cast<Engine::Component*>(limit)))
                ++requests;
        });
        world->Frames(1);
    }

    std::optional<VehicleWorld> world;
    HeightKill* limit = nullptr;
    int requests = 0;  // ForceKills sent by the vehicle's height limit
    Subscription kills;
};

INSTANTIATE_TEST_SUITE_P(Templates, HeightKillTest, ::testing::Values("Buggy", "Truck"));

TEST_P(HeightKillTest, BeyondTwentyMetresUpOrDownTheRunEnds) {
    struct Case {
        float height;
        int requests;
    };
    for (const Case test : {Case{19.9f, 0}, Case{-20.0f, 0}, Case{-20.5f, 1}, Case{20.5f, 1}}) {
        SCOPED_TRACE(test.height);
        Begin(test.height);
        ASSERT_NE(limit, nullptr) << "the template carries its height limit";
        EXPECT_EQ(limit->HeightLimit, 20);
        world->StartRun();
        world->Frames(30);
        EXPECT_EQ(requests, test.requests);
        EXPECT_EQ(world->Manager().GameState(), test.requests ? States::Dead : States::Running)
            << "the forced kill breaks the vehicle and ends the run";
    }
}

TEST_P(HeightKillTest, ItAsksOnlyDuringARunAndNeverTwice) {
    Begin(-25);
    world->Manager().SetGameState(States::StartCountdown);
    world->Frames(10);
    EXPECT_EQ(requests, 0) << "not before the run";
    EXPECT_FALSE(limit->sentMessage);
    world->StartRun();
    world->Frames(2);
    EXPECT_EQ(requests, 1) << "still out of the band when the run starts";
    ASSERT_EQ(world->Manager().GameState(), States::Dead);
    world->Manager().SetGameState(States::Running);
    world->Frames(30);
    EXPECT_EQ(requests, 1);
}

}  // namespace
}  // namespace Kestrane

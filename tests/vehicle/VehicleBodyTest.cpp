/*
 * Checks how a vehicle body counts its parts and turns their loss into warning lights, death and
 * the camera's move to the wreck. The parts exist here as names in register and remove messages,
 * with no objects behind them. The tests set the game state, remove parts through the hub, and
 * compare the recorded messages with the game state and the orbit object the body leaves behind.
 * Order matters in the setup: the body has to be running before parts register, and the logs start
 * after that.
 */
#include "vehicle/VehicleBody.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/core/GameObject.h"
#include "support/MessageLog.h"

namespace Kestrane {
namespace {

using Common::BodyPartKillType;
using Common::WarningLightType;
using States = GameManager::GameStates;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A vehicle object holding a VehicleBody on its child "Body"; parts are announced straight
/// through the hub, as their VehiclePartCollision would.
class VehicleBodyTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        MakeWorld("Meadow");
        LoadScene();
        MakeVehicle();
    }
    /// A fresh vehicle with twelve registered parts, and fresh logs.
    void MakeVehicle() {
        // Destroyed at once, so the old body is gone before the same twelve names are announced
        // again.
        if (vehicle) runtime.DestroyImmediate(vehicle);
        vehicle = runtime.CreateGameObject("Car");
        // Away from the origin, so that an orbit point left at the default position would fail the
        // checks.
        vehicle->transform().SetPosition({3, 1, 7});
        body = runtime.CreateGameObject("Body", &vehicle->transform())->AddComponent<VehicleBody>();
        // Gives the new body a frame to start before the parts announce themselves; the tests rely
        // on all twelve being counted.
        Frames(1);
        for (int part = 1; part <= 12; ++part)
            Publish<Messages::BodyPartMessageRegister>("Part" + std::to_string(part));
        // The logs are made anew after the registrations, so they hold nothing from the setup or
        // from an earlier vehicle.
        lights.reset();
        kills.reset();
        cameras.reset();
        orbits.reset();
        lights.emplace(Manager());
        kills.emplace(Manager());
        cameras.emplace(Manager());
        orbits.emplace(Manager());
    }
    template <class TMessage, class TContent>
    void Publish(TContent content) {
        Manager().Messenger().Publish(std::make_shared<TMessage>(sender, std::move(content)));
    }
    // The name has to match one registered in MakeVehicle: Remove(9) sends "Part9".
    void Remove(int part) { Publish<Messages::BodyPartMessageRemove>("Part" + std::to_string(part)); }

    Engine::GameObject* vehicle = nullptr;
    VehicleBody* body = nullptr;
    // Optional because a log needs the manager, which exists once the world is made, and because
    // MakeVehicle replaces the logs for a new vehicle.
    std::optional<Testing::MessageLog<Messages::WarningLightMessage>> lights;
    std::optional<Testing::MessageLog<Messages::BodyPartKillMessage>> kills;
    std::optional<Testing::MessageLog<Messages::CameraMessage>> cameras;
    std::optional<Testing::MessageLog<Messages::UIMessageWithBody>> orbits;
};

TEST_F(VehicleBodyTest, WarningOnEveryLossCriticalBelowAThirdAndDeathWhileRunning) {
    Manager().SetGameState(States::Running);
    EXPECT_EQ(body->bodyPartsCount, 12);
    EXPECT_FALSE(body->IsDamaged());
    for (int part = 1; part <= 8; ++part) Remove(part);
    EXPECT_TRUE(body->IsDamaged());
    EXPECT_EQ(lights->seen, std::vector<WarningLightType>(8, WarningLightType::Warning))
        << "12 - 8 = 4 is not below 12 / 3";
    EXPECT_EQ(Manager().GameState(), States::Running);
    // Emptied so that the messages of the ninth loss stand alone below.
    lights->seen.clear();

    // Three parts are left, which is below 12 / 3 = 4. This one loss sends the usual warning
    // first, then the critical light, and ends the run.
    Remove(9);
    EXPECT_THAT(lights->seen, ElementsAre(WarningLightType::Warning, WarningLightType::Critical));
    EXPECT_EQ(Manager().GameState(), States::Dead) << "4.0 > 3 parts left";
    // The order counts: the remaining parts are told to go before the death is announced.
    EXPECT_THAT(kills->seen, ElementsAre(BodyPartKillType::ForceKillNoMessage, BodyPartKillType::PlayerDead));
    EXPECT_THAT(analytics->events, ::testing::Contains("killbody"));
    Engine::GameObject* orbit = body->toOrbit.Get();
    ASSERT_NE(orbit, nullptr);
    EXPECT_EQ(orbit->Name(), "deadplayer");
    // It has no parent because the vehicle is switched off later, and a child would be switched
    // off with it.
    EXPECT_EQ(orbit->transform().Parent(), nullptr);
    EXPECT_EQ(orbit->transform().Position(), glm::vec3(3, 1, 7)) << "at the vehicle's position";

    Remove(10);
    EXPECT_EQ(body->removedBodyParts.size(), 9u) << "a dead body no longer counts";

    // The delay ends between 55 and 65 frames, with a few frames of slack on either side; another
    // frame length in the fixture would shift these counts.
    Frames(55);
    EXPECT_THAT(cameras->seen, IsEmpty()) << "the camera turns only a second later";
    EXPECT_TRUE(vehicle->ActiveSelf());
    Frames(10);
    EXPECT_THAT(cameras->seen, ElementsAre("deadplayer"));
    ASSERT_EQ(orbits->seen.size(), 1u);
    EXPECT_EQ(orbits->seen[0].TransformCopy->position, glm::vec3(3, 1, 7));
    EXPECT_EQ(Manager().SessionStats.Reason, "random");
    EXPECT_FALSE(vehicle->ActiveSelf()) << "the vehicle is switched off";
}

// The game state at the moment of the loss picks the kind of kill, not the message: the same
// remove-all keeps the parts on in water, drops them silently on a restart and sends no forced
// kill during a run.
TEST_F(VehicleBodyTest, DeathPathsByCause) {
    struct Case {
        const char* cause;
        States state;
        bool removeAll;  // MESSAGE_ALL, else nine single losses
        bool dies;
        std::vector<BodyPartKillType> kills;
    };
    const Case cases[] = {
        {"water: parts stay on",
         States::Water,
         true,
         true,
         {BodyPartKillType::ForceKillDontBreak, BodyPartKillType::PlayerDead}},
        {"restart: parts fall off silently",
         States::GameRestart,
         true,
         true,
         {BodyPartKillType::ForceKillNoMessage, BodyPartKillType::PlayerDead}},
        {"everything removed while running", States::Running, true, true, {BodyPartKillType::PlayerDead}},
        {"losses while paused do not kill", States::Pause, false, false, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.cause);
        // A body that has died no longer counts losses, so a case cannot reuse the vehicle of the
        // one before.
        MakeVehicle();
        Manager().SetGameState(test.state);
        // Nine single losses are enough to kill during a run, as the test above shows, so
        // surviving them here is due to the pause.
        if (test.removeAll)
            Publish<Messages::BodyPartMessageRemove>(std::string(Common::MESSAGE_ALL));
        else
            for (int part = 1; part <= 9; ++part) Remove(part);
        EXPECT_EQ(Manager().GameState() == States::Dead, test.dies);
        EXPECT_EQ(kills->seen, test.kills);
        EXPECT_EQ(body->toOrbit.Get() != nullptr, test.dies);
    }
}

}  // namespace
}  // namespace Kestrane

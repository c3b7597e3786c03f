/*
 * Checks how power-ups are placed, replaced and collected during a run. Spawn points enter a table
 * in the manager with a flag for reserved; a removal message makes the manager wait, reserve a
 * free point and put a new instance there. The fixture builds the templates, loads the scene, lets
 * a frame pass so that the points register, and sets the state to running. Tests then reserve and
 * free points directly or publish messages, and read the table, the scene's objects, the sounds
 * and the score.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "game/SpawnPoint.h"
#include "support/GameFixture.h"
#include "support/SoundLog.h"
#include "terrain/EndlessTrackLevel.h"
#include "terrain/PowerUpCollider.h"
#include "vehicle/VehicleBody.h"

namespace Kestrane {
namespace {

using Common::PowerUpType;
using States = GameManager::GameStates;
using Testing::GameFixture;

/// A world with a player start and the spawn points A (x 10), B (x 20) and C (x 30), a repair kit
/// and two boost templates (the first with its pickup on a child), and a run going on.
class PowerUpSpawningTest : public GameFixture {
protected:
    void SetUp() override {
        Engine::GameObject* world = MakeWorld("Meadow");
        for (float x : {10.0f, 20.0f, 30.0f}) {
            // The points are children of the world template, so they come into the scene with the
            // instance made from it and register from there.
            Engine::GameObject* point = runtime.Templates().CreateChild(*world, "Spawn");
            point->transform().SetLocalPosition({x, 1, 5});
            point->AddComponent<SpawnPoint>()->UseBox = true;
        }
        Engine::GameObject* firstBoost = runtime.Templates().Create("Boost");
        // Puts the pickup on a child, so a search that looked at the template's root alone would
        // miss this one and find the second boost instead.
        runtime.Templates().CreateChild(*firstBoost, "Pickup")->AddComponent<PowerUpCollider>()->PowerUp =
            PowerUpType::Boost;
        repairKit = Pickup("RepairKit", PowerUpType::PartFix);
        Engine::GameObject* secondBoost = Pickup("BigBoost", PowerUpType::Boost);
        LoadScene([&](GameManager& manager) {
            for (Engine::GameObject* powerUp : {firstBoost, repairKit, secondBoost})
                manager.PowerUps.emplace_back(powerUp);
        });
        Frames(1);  // the spawn points start and register
        Manager().SetGameState(States::Running);
    }

    Engine::GameObject* Pickup(const std::string& name, PowerUpType type) {
        Engine::GameObject* powerUp = runtime.Templates().Create(name);
        powerUp->AddComponent<PowerUpCollider>()->PowerUp = type;
        return powerUp;
    }

    /// The x positions of the power-up points in table order (the order the draw uses).
    std::vector<float> PointsInTableOrder() const {
        std::vector<float> xs;
        // The player start shares the table but is left out here. Tests pick points by their place
        // in this list and not by x, because the draw depends on the table's order.
        for (auto& [point, reserved] : Manager().spawnPoints) {
            if (!point->StartPosition) xs.push_back(point->position.x);
        }
        return xs;
    }
    std::shared_ptr<TransformCopy> Point(float x) const {
        for (auto& [point, reserved] : Manager().spawnPoints) {
            // Compares floats exactly, which works as the positions are whole numbers set without
            // arithmetic. The table's own pointer is returned, so tests can compare points by
            // identity; null means that no such point is registered.
            if (point->position.x == x) return point;
        }
        return nullptr;
    }
    bool Reserved(float x) const {
        for (auto& [point, reserved] : Manager().spawnPoints) {
            if (point->position.x == x) return reserved;
        }
        // A point that is not in the table also gives false, so a false result alone does not show
        // that the point exists.
        return false;
    }
    void Publish(PowerUpType type, std::shared_ptr<TransformCopy> where = nullptr) {
        Manager().Messenger().Publish(std::make_shared<Messages::PowerUpMessage>(
            sender, Messages::PowerUpMessageBody(type, std::move(where))));
    }
    std::vector<Engine::GameObject*> Clones(const std::string& name) const {
        std::vector<Engine::GameObject*> found;
        for (Engine::GameObject* root : runtime.RootObjects()) {
            // Looks at root objects alone and skips those already marked as destroyed. A
            // replacement placed under a track piece is therefore not found here.
            if (root->Name() == name + "(Clone)" && !root->IsDestroyed()) found.push_back(root);
        }
        return found;
    }
    GameManager& Manager() const { return *GameManager::Instance(); }
    /// Reserves a point and checks that the table now marks it.
    std::shared_ptr<TransformCopy> ReserveAndCheck() {
        // Needs a free point: without one the manager returns a point outside the table, and the
        // check would fail.
        std::shared_ptr<TransformCopy> point = Manager().ReserveSpawnPoint();
        EXPECT_TRUE(Reserved(point->position.x));
        return point;
    }

    Engine::GameObject* repairKit = nullptr;
};

TEST_F(PowerUpSpawningTest, EveryPointRegistersFreeAndThePlayerStartIsMarked) {
    // Four entries are the three points from the set-up and the player start that comes with the
    // world.
    const auto& table = Manager().spawnPoints;
    ASSERT_EQ(table.size(), 4u);
    int starts = 0;
    for (auto& [point, reserved] : table) {
        starts += point->StartPosition;
        EXPECT_FALSE(reserved) << "free when registered";
    }
    EXPECT_EQ(starts, 1);
    EXPECT_THAT(PointsInTableOrder(), ::testing::UnorderedElementsAre(10, 20, 30));
    EXPECT_EQ(Point(20)->position, glm::vec3(20, 1, 5));
}

TEST_F(PowerUpSpawningTest, ReservationSkipsTheLastFreePointUntilItIsTheOnlyOne) {
    // Table order decides each step. With three points free one of the first two is drawn, with
    // two free the first, and with one free that one, so the last point is taken third.
    const std::vector<float> order = PointsInTableOrder();
    std::shared_ptr<TransformCopy> first = ReserveAndCheck();
    EXPECT_NE(first, Point(order[2])) << "of three free points the last is never drawn";
    std::shared_ptr<TransformCopy> second = ReserveAndCheck();
    EXPECT_NE(second, Point(order[2])) << "of two, the first one is taken";
    EXPECT_EQ(ReserveAndCheck(), Point(order[2])) << "the only free point is always taken";

    // The table is exhausted now. The manager hands out a separate point at the origin instead of
    // null, so a caller can place something without a check.
    std::shared_ptr<TransformCopy> none = Manager().ReserveSpawnPoint();
    EXPECT_EQ(none->position, glm::vec3(0));
    EXPECT_EQ(none->rotation, glm::quat(1, 0, 0, 0)) << "upright, not an all-zero rotation";
    for (auto& [point, reserved] : Manager().spawnPoints) EXPECT_NE(point, none) << "not part of the table";
}

TEST_F(PowerUpSpawningTest, EveryFreePointButTheLastIsDrawnAboutEquallyOften) {
    const std::vector<float> order = PointsInTableOrder();
    std::map<float, int> drawn;
    // Freeing the point at once means that each draw again sees three free points. With even odds
    // the first two get about 200 draws each, with a standard deviation of 10, so the limit of 150
    // lies five deviations away and chance will hardly cross it.
    for (int draw = 0; draw < 400; ++draw) {
        std::shared_ptr<TransformCopy> point = Manager().ReserveSpawnPoint();
        ++drawn[point->position.x];
        Manager().FreeSpawnPoint(point);
    }
    EXPECT_EQ(drawn[order[2]], 0);
    EXPECT_EQ(drawn[order[0]] + drawn[order[1]], 400);
    EXPECT_GT(drawn[order[0]], 150);
    EXPECT_GT(drawn[order[1]], 150);
}

TEST_F(PowerUpSpawningTest, FreeingMatchesXAndZOnly) {
    while (!Reserved(10) || !Reserved(20) || !Reserved(30)) Manager().ReserveSpawnPoint();
    TransformCopy elsewhere;
    elsewhere.position = {20, 99, 5};  // same x and z as the point at 20, another height
    // A new object with equal x and z frees the table's entry, so the match goes by position and
    // not by identity.
    Manager().FreeSpawnPoint(std::make_shared<TransformCopy>(elsewhere));
    EXPECT_FALSE(Reserved(20));
    EXPECT_TRUE(Reserved(10));
    EXPECT_TRUE(Reserved(30));
    // A null point must be accepted, as messages can carry none.
    Manager().FreeSpawnPoint(nullptr);
    // The names refer to the table's own entry, so the flag checked after the call is its current
    // value and not an earlier copy.
    for (auto& [point, reserved] : Manager().spawnPoints) {
        if (point->StartPosition) {
            Manager().FreeSpawnPoint(point);
            EXPECT_FALSE(reserved) << "a player start is never reserved";
        }
    }
}

TEST_F(PowerUpSpawningTest, TemplatesAreFoundByTheKindOfTheirPickup) {
    ASSERT_NE(Manager().GetPowerUpByType(PowerUpType::Boost), nullptr);
    EXPECT_EQ(Manager().GetPowerUpByType(PowerUpType::Boost)->Name(), "Boost")
        << "the first in list order, on a child";
    EXPECT_EQ(Manager().GetPowerUpByType(PowerUpType::PartFix), repairKit);
    // No template in the list has this kind, and the lookup answers with null.
    EXPECT_EQ(Manager().GetPowerUpByType(PowerUpType::Battery), nullptr);
}

TEST_F(PowerUpSpawningTest, ARemovedRepairKitIsReplacedAtAnotherPointAfterADelay) {
    const std::vector<float> order = PointsInTableOrder();
    // The taken kit stood at the last point; the other two are free, and of two the first is drawn.
    while (!Reserved(order[2])) Manager().ReserveSpawnPoint();
    // Leaves the last point as the single reserved one, which stands for the place of the kit that
    // was taken.
    Manager().FreeSpawnPoint(Point(order[0]));
    Manager().FreeSpawnPoint(Point(order[1]));
    // The new point must be drawn while the old one is still reserved. Freed first, the old point
    // would make three free ones, and the draw could then fall on either of the first two instead
    // of surely on the first.
    Publish(PowerUpType::PartFixRemoved, Point(order[2]));
    Frames(15);  // 0.25 s
    EXPECT_TRUE(Clones("RepairKit").empty());
    EXPECT_FALSE(Reserved(order[0])) << "nothing changes before the delay";
    // Brings the total to 20 frames, about 0.33 s, so the test expects the delay to end between
    // 0.25 s and that.
    Frames(5);
    ASSERT_EQ(Clones("RepairKit").size(), 1u);
    EXPECT_EQ(Clones("RepairKit")[0]->transform().Position(), glm::vec3(order[0], 1, 5));
    EXPECT_TRUE(Reserved(order[0]));
    EXPECT_FALSE(Reserved(order[2])) << "the taken kit's point is free for later respawns";
}

TEST_F(PowerUpSpawningTest, AReplacementGoesWithTheTrackPieceOfItsPointAndSoDoesThePoint) {
    Engine::GameObject* piece = runtime.CreateGameObject("Piece", &Manager().CurrentGameWorld->transform());
    // Marks the object as a piece of the endless track. The point below is its child, and the
    // replacement has to become one too, so that both go when the piece is destroyed.
    piece->AddComponent<Terrain::EndlessTrackLevel>();
    Engine::GameObject* spot = runtime.CreateGameObject("Spawn", &piece->transform());
    spot->transform().SetPosition({40, 1, 5});
    spot->AddComponent<SpawnPoint>()->UseBox = true;
    Frames(1);
    while (!Reserved(10) || !Reserved(20) || !Reserved(30)) Manager().ReserveSpawnPoint();
    // Published without a point, so no entry is freed afterwards. The other three are taken, which
    // leaves the point at 40 for the new boost.
    Publish(PowerUpType::BoostRemoved);
    Frames(20);
    ASSERT_TRUE(Reserved(40));
    ASSERT_EQ(piece->GetComponentsInChildren<PowerUpCollider>().size(), 1u)
        << "under the piece, not at the root";

    runtime.Destroy(piece);
    // The frame lets the destruction happen; the point then leaves the table, and the three from
    // the set-up remain.
    Frames(1);
    EXPECT_EQ(Point(40), nullptr) << "no replacement is ever put where the track has gone";
    EXPECT_EQ(PointsInTableOrder().size(), 3u);
}

TEST_F(PowerUpSpawningTest, WithoutAFreePointTheReplacementStandsAtTheOrigin) {
    while (!Reserved(10) || !Reserved(20) || !Reserved(30)) Manager().ReserveSpawnPoint();
    Publish(PowerUpType::BoostRemoved);
    Frames(20);
    // With no point there is no track piece to hang it under either, so the boost is found among
    // the root objects.
    ASSERT_EQ(Clones("Boost").size(), 1u);
    EXPECT_EQ(Clones("Boost")[0]->transform().Position(), glm::vec3(0));
}

TEST_F(PowerUpSpawningTest, WithoutATemplateNothingIsSpawnedReservedOrFreed) {
    // Reserved first, so the test can tell whether the message frees it. Without a template the
    // manager must leave the table as it is: one reserved entry before, one after.
    std::shared_ptr<TransformCopy> taken = Manager().ReserveSpawnPoint();
    Manager().PowerUps.clear();
    Publish(PowerUpType::PartFixRemoved, taken);
    Frames(30);
    EXPECT_TRUE(Clones("RepairKit").empty());
    int reserved = 0;
    for (auto& entry : Manager().spawnPoints) reserved += entry.second;
    EXPECT_EQ(reserved, 1) << "the taken point stays reserved";
}

TEST_F(PowerUpSpawningTest, CollectedPowerUpsPlayTheirSoundAndExperienceAddsPoints) {
    // Added to the vehicle's template before the press below creates the player from it. The body
    // is what lets the manager see that nothing is missing.
    runtime.Templates().CreateChild(*car, "Body")->AddComponent<VehicleBody>();  // no part lost: intact
    Press(Common::ButtonType::LevelLoadDone);
    // If the vehicle were replaced, this would read as null after the frame at the end and differ
    // from the new player. A kept raw address could not show that as clearly.
    Engine::Ref<Engine::GameObject> vehicle(Manager().Player());
    Testing::SoundLog sounds(runtime, Manager());
    // Sounds are listed in the order they are played. For experience the points are added first,
    // so "Score" comes before the pickup's own sound. The score is the expected change and not the
    // total.
    struct Case {
        PowerUpType type;
        std::vector<std::string> played;
        int score;
    };
    const Case cases[] = {
        {PowerUpType::PartFix, {"PickupCollected"}, 0},  // an intact vehicle is not replaced
        {PowerUpType::Boost, {"PickupCollected"}, 0},
        {PowerUpType::Battery, {"PickupCollected"}, 0},
        {PowerUpType::Experience, {"Score", "PickupCollected"}, Common::Score::PartRemove},
        {PowerUpType::None, {}, 0},
        {PowerUpType::BoostEnd, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        sounds.played.clear();
        const int before = Manager().SessionStats.PartRemoveScore;
        Publish(c.type);
        // Read without a frame in between, so the message has to be handled during the publish
        // call itself.
        EXPECT_EQ(sounds.played, c.played);
        EXPECT_EQ(Manager().SessionStats.PartRemoveScore - before, c.score);
    }
    Frames(1);
    EXPECT_EQ(Manager().Player(), vehicle.Get());
}

TEST_F(PowerUpSpawningTest, PowerUpsActOnlyWhileTheRunIsOn) {
    Testing::SoundLog sounds(runtime, Manager());
    for (States state : {States::Pause, States::Dead, States::MainMenu}) {
        SCOPED_TRACE(GameManager::StateName(state));
        Manager().SetGameState(state);
        Publish(PowerUpType::Experience);
        Publish(PowerUpType::Boost);
        Publish(PowerUpType::PartFixRemoved, Point(10));
        // Half a second is well past the delay seen in the respawn test, so a replacement that was
        // merely scheduled would have appeared by now.
        Frames(30);
        EXPECT_EQ(Manager().SessionStats.Score, 0);
        EXPECT_TRUE(sounds.played.empty());
        EXPECT_TRUE(Clones("RepairKit").empty());
    }
}

}  // namespace
}  // namespace Kestrane

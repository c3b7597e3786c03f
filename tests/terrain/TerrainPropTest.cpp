#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "support/VehicleWorld.h"
#include "terrain/EndlessRandomRoute.h"
#include "terrain/TerrainProp.h"
#include "vehicle/VehicleBody.h"

namespace Kestrane {
namespace {

using Terrain::TerrainProp;
using Testing::VehicleWorld;

/// A live copy of one of a track piece's props (its holder), standing on the test world's ground.
Engine::GameObject& PlaceProp(VehicleWorld& world, const std::string& piece, const std::string& holder,
                              const glm::vec3& where) {
    Engine::Transform* found = world.runtime.Templates().Get(piece)->transform().Find("Props/" + holder);
    EXPECT_NE(found, nullptr) << piece << "/Props/" << holder;
    return *world.runtime.Instantiate(found->gameObject(), where, glm::quat(1, 0, 0, 0));
}

/// What happened to a prop the car drove into: when it broke and when its holder went, in seconds
/// after the run started.
struct Outcome {
    std::optional<float> broken;
    std::optional<float> removed;
    int points = 0;
    bool piecesShown = false;
};

/// The middle of a piece's road at `x` along it: where its end marker and waypoint say the road is
/// is not enough on a bend, so take the road's own mesh: the middle of its vertices near `x`.
float RoadMiddle(const Engine::GameObject& piece, float x) {
    float low = 1e9f, high = -1e9f;
    for (auto* filter : piece.GetComponentsInChildren<Engine::MeshFilter>(true)) {
        if (filter->gameObject().Name().rfind("Road", 0) != 0 || !filter->sharedMesh) continue;
        for (const glm::vec3& v : filter->sharedMesh->vertices) {
            if (std::abs(v.x - x) > 1.5f) continue;
            low = std::min(low, v.z);
            high = std::max(high, v.z);
        }
    }
    return low <= high ? (low + high) / 2 : 1e9f;
}

Outcome DriveInto(VehicleWorld& world, Engine::GameObject& holder, float seconds) {
    Engine::Ref<Engine::GameObject> kept(&holder);
    auto* prop = holder.GetComponentInChildren<TerrainProp>();
    Engine::Ref<TerrainProp> propRef(prop);
    const int before = world.Manager().SessionStats.Score;
    Outcome outcome;
    world.StartRun();
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        world.Frames(1);
        const float now = (frame + 1) / 60.0f;
        if (!outcome.broken && propRef && !propRef->alive) {
            outcome.broken = now;
            for (Engine::Transform* child : propRef->transform().Children()) {
                if (child->gameObject().Name() == "center") continue;  // the prop's own middle
                outcome.piecesShown = outcome.piecesShown || child->gameObject().ActiveSelf();
            }
        }
        if (!outcome.removed && !kept) outcome.removed = now;
    }
    outcome.points = world.Manager().SessionStats.Score - before;
    return outcome;
}

TEST(TerrainPropTest, EveryWorldsPiecesCarryEveryKindOfPropAndSomeStandOnTheRoad) {
    VehicleWorld world("Buggy");
    for (const char* worldName : {"Meadow", "Dunes", "Glacier"}) {
        SCOPED_TRACE(worldName);
        std::set<std::string> kinds;
        int onTheRoad = 0;
        for (const auto& piece : world.runtime.Templates()
                                     .Get(worldName)
                                     ->GetComponent<Terrain::EndlessRandomRoute>()
                                     ->AvailableParts) {
            Engine::Transform* props = piece->transform().Find("Props");
            ASSERT_NE(props, nullptr) << piece->Name();
            for (Engine::Transform* holder : props->Children()) {
                auto* prop = holder->gameObject().GetComponentInChildren<TerrainProp>();
                ASSERT_NE(prop, nullptr) << holder->gameObject().Name();
                kinds.insert(prop->gameObject().Name());
                EXPECT_NE(prop->DestroyParticle.Get(), nullptr);
                if (std::abs(holder->LocalPosition().z - RoadMiddle(*piece, holder->LocalPosition().x)) <
                    2.5f)
                    ++onTheRoad;
            }
        }
        for (const char* kind : {"Crate", "Cone", "Fence", "Sign"}) EXPECT_TRUE(kinds.contains(kind)) << kind;
        EXPECT_EQ(kinds.size(), 5u) << "and the world's own tree";
        EXPECT_GE(onTheRoad, 2);
    }
}

TEST(TerrainPropTest, TheCarDrivenIntoEachKindOfPropBreaksItAndItPaysOnceAsItGoes) {
    struct Case {
        const char* piece;
        const char* holder;
        bool hasPieces;
    };
    const Case cases[] = {
        {"MeadowStraight", "RoadCrate1", true},
        {"MeadowStraight", "RoadCone1", true},
        {"MeadowStraight", "Fence1", false},
        {"MeadowStraight", "Sign2", false},    // the sign and its foot: no pieces of their own
        {"DunesStraight", "Cactus1L", false},  // knocked over whole, as the fence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.piece) + "/" + c.holder);
        VehicleWorld world("Buggy");
        world.Place({0, 0.3f, 0});
        Engine::GameObject& holder = PlaceProp(world, c.piece, c.holder, {0, 0, 14});
        const Outcome outcome = DriveInto(world, holder, 8);
        ASSERT_TRUE(outcome.broken) << "the car reached the prop";
        EXPECT_EQ(outcome.piecesShown, c.hasPieces);
        ASSERT_TRUE(outcome.removed);
        EXPECT_GT(*outcome.removed - *outcome.broken, 0.05f);
        EXPECT_EQ(outcome.points, Common::Score::TerrainProp) << "the prop pays once; the car kept its parts";
        EXPECT_FALSE(world.Vehicle().GetComponentInChildren<VehicleBody>()->IsDamaged());
    }
}

TEST(TerrainPropTest, ASlowTouchWaitsForTheDelayWhileAPropKnockedFlyingGoesAtOnce) {
    // The auto-throttle reaches about 12 km/h in the first metres and 50 km/h by 60 m (drifting a
    // metre to the left by then); a fence hit at speed leaves faster than its limit (12 m/s). A
    // cone's break clip takes it out of the physics at once: it never flies.
    struct Case {
        const char* holder;
        glm::vec3 where;
        float minRemoval, maxRemoval;  // seconds from the break to the removal
    };
    const Case cases[] = {
        {"Fence1", {0, 0, 4}, 0.95f, 1.1f},        // no break clip: Delay (1 s)
        {"RoadCone1", {0, 0, 3.5f}, 1.45f, 1.6f},  // the break clip's 0.5 s, then Delay
        {"Fence1", {-1.2f, 0, 70}, 0.05f, 0.15f},  // forced: 0.1 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.holder) + " at " + std::to_string(c.where.z));
        VehicleWorld world("Buggy");
        world.Place({0, 0.3f, 0});
        Engine::GameObject& holder = PlaceProp(world, "MeadowStraight", c.holder, c.where);
        const Outcome outcome = DriveInto(world, holder, 12);
        ASSERT_TRUE(outcome.broken);
        ASSERT_TRUE(outcome.removed);
        const float wait = *outcome.removed - *outcome.broken;
        EXPECT_GE(wait, c.minRemoval);
        EXPECT_LE(wait, c.maxRemoval);
        EXPECT_EQ(outcome.points, Common::Score::TerrainProp);
    }
}

TEST(TerrainPropTest, OnlyTheVehiclesFirstTouchCountsAndAForcedBreakAfterwardsStillPaysOnce) {
    VehicleWorld world("Buggy");
    Engine::GameObject& holder = PlaceProp(world, "MeadowStraight", "RoadCrate1", {0, 0, 40});
    Engine::Ref<Engine::GameObject> kept(&holder);
    auto* prop = holder.GetComponentInChildren<TerrainProp>();
    world.Frames(1);
    auto visitor = [&](const char* tag) -> Engine::GameObject& {
        Engine::GameObject* object = world.runtime.CreateGameObject(std::string("Visitor") + tag);
        object->SetTag(tag);
        return *object;
    };

    prop->terrainPropType = Common::TerrainPropType::NonDestroyable;
    prop->OnObjectTouch(visitor("Player"));
    EXPECT_TRUE(prop->alive);
    EXPECT_TRUE(prop->collidingTags.empty()) << "a prop that never breaks records nothing";

    prop->terrainPropType = Common::TerrainPropType::Destroyable;
    prop->OnObjectTouch(visitor("Untagged"));
    EXPECT_TRUE(prop->alive) << "the ground or another prop breaks nothing";
    prop->OnObjectTouch(visitor("Player"));
    EXPECT_FALSE(prop->alive);
    world.Seconds(0.2f);
    prop->KillProp(true);  // knocked flying after the break: forced, removed 0.1 s later
    world.Seconds(0.15f);
    EXPECT_FALSE(kept);
    EXPECT_EQ(world.Manager().SessionStats.Score, Common::Score::TerrainProp);
    world.Seconds(2);
    EXPECT_EQ(world.Manager().SessionStats.Score, Common::Score::TerrainProp)
        << "the pending removal went with it";
}

}  // namespace
}  // namespace Kestrane

/*
 * Checks where vehicles may appear: which spawn points register when crates stand in their boxes,
 * and at what height a chosen vehicle is set down. Each test builds its world and vehicles as
 * templates first, then loads the scene and runs a frame before it asks the GameManager for
 * results. Boxes and ground are real colliders, so the overlap and ray results depend on the exact
 * numbers given here.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "game/SpawnPoint.h"
#include "support/GameFixture.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::Testing {
namespace {

/// Spawn points and vehicle placement against real colliders.
class SpawnPlacementTest : public GameFixture {
protected:
    // Physics and the render component types are set up in the constructor, before a test body
    // creates its first template or loads a scene.
    SpawnPlacementTest() {
        UsePhysics();
        Engine::RegisterRenderComponents(runtime.Components());
    }

    static Engine::GameObject* AddChild(Engine::GameObject& parent, const std::string& name,
                                        const glm::vec3& position) {
        // The child is made through Templates() because the parents passed in are templates
        // themselves; additions made before LoadScene are part of what the scene is built from.
        Engine::GameObject* child = parent.runtime().Templates().CreateChild(parent, name);
        child->transform().SetLocalPosition(position);
        return child;
    }
    static void AddBox(Engine::GameObject& parent, const std::string& name, const glm::vec3& position,
                       const glm::vec3& size) {
        AddChild(parent, name, position)->AddComponent<Engine::BoxCollider>()->SetSize(size);
    }
    static void AddSpawnPoint(Engine::GameObject& parent, const std::string& name, const glm::vec3& position,
                              bool playerStart = false) {
        auto* spawn = AddChild(parent, name, position)->AddComponent<SpawnPoint>();
        spawn->PlayerStart = playerStart;
        spawn->UseBox = true;
        // The box tested for obstacles reaches a quarter of these sizes to each side: 0.5, 0.25
        // and 1.
        spawn->ExtentSize = {2, 1, 4};
    }
    std::vector<glm::vec3> RegisteredPositions() {
        std::vector<glm::vec3> positions;
        for (auto& [copy, reserved] : Manager().spawnPoints) positions.push_back(copy->position);
        return positions;
    }
};

TEST_F(SpawnPlacementTest, AnObstructedSpawnPointStaysOutUnlessItIsThePlayerStart) {
    Engine::GameObject* world = MakeWorld("Meadow", {0, 0.5f, 0});
    AddBox(*world, "CrateOnStart", {0, 0.5f, 0}, {1, 1, 1});
    AddSpawnPoint(*world, "Blocked", {10, 0.5f, 0});
    // The crate spans x 10.15 to 10.65 and z 0.55 to 1.05, while the spawn box ends at x 10.5 and
    // z 1, so they share only a corner.
    AddBox(*world, "CrateOnSpawn", {10.4f, 0.6f, 0.8f}, {0.5f, 0.5f, 0.5f});  // reaches into its box
    AddSpawnPoint(*world, "Free", {20, 0.5f, 0});
    // This crate starts at x 21.5 and the spawn box ends at 20.5. A box reaching the full
    // ExtentSize of 2 to each side would end at 22 and be blocked.
    AddBox(*world, "CrateBeside", {22, 0.5f, 0}, {1, 1, 1});  // outside its box (half sizes 0.5, 0.25, 1)
    LoadScene();
    Frames(1);
    std::vector<glm::vec3> positions = RegisteredPositions();
    // The size is asserted first because the checks below index the list; they also expect the
    // player start to come before the other spawn points.
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[0], glm::vec3(0, 0.5f, 0))
        << "the player start registers though a crate stands on it";
    EXPECT_EQ(positions[1], glm::vec3(20, 0.5f, 0));
}

struct PlacementCase {
    const char* name;
    const char* what;
    float groundTop;         // top of a ground box under the start
    float stabilizerHeight;  // none when 0
    float expectedY;
};

// The parameter interface is added to the existing fixture, so the parameterised cases share its
// physics setup and its helpers.
class VehiclePlacementTest : public SpawnPlacementTest,
                             public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(VehiclePlacementTest, AChosenVehicleStandsOnTheGroundBelowThePlayerStart) {
    const PlacementCase& c = GetParam();
    Engine::GameObject* world = MakeWorld("Meadow", {0, 2.5f, 0});
    // The box is 1 high, so its centre lies 0.5 below the wanted top: a top of 2 puts the centre
    // at 1.5.
    AddBox(*world, "Ground", {0, c.groundTop - 0.5f, 0}, {20, 1, 20});
    Engine::GameObject* truck = runtime.Templates().Create("Truck");
    auto* controller = truck->AddComponent<Vehicle::VehicleController>();
    if (c.stabilizerHeight > 0) {
        Engine::GameObject* stabilizer = AddChild(*truck, "Stabilizer", {0, 0, 0});
        stabilizer->AddComponent<Engine::Renderer>()->localBounds =
            Engine::Bounds(glm::vec3(0.0f), {1, c.stabilizerHeight, 2});
        controller->Stabilizer = Engine::Ref<Engine::GameObject>(stabilizer);
    }
    LoadScene([truck](GameManager& manager) { manager.PlayerCars.emplace_back(truck); });
    Frames(1);
    Manager().ChangeAndInstantiatePlayer(truck);
    ASSERT_NE(Manager().Player(), nullptr);
    EXPECT_NEAR(Manager().Player()->transform().Position().y, c.expectedY, 1e-3f) << c.what;
}

// The start is at height 2.5 in each case. With the ground at 2 and a stabilizer 0.8 high, the
// vehicle stands at 2 + 0.4 = 2.4. Ground at -10 is 12.5 below the start, further than ten times
// 0.8, which is 8. With no stabilizer the height stays 2.5, although the ground is close.
const PlacementCase PlacementCases[] = {
    {"OnTheGround", "on the ground, lifted by half its stabilizer", 2.0f, 0.8f, 2.4f},
    {"GroundOutOfReach", "ground beyond the ray's reach (10 h) keeps the start height", -10.0f, 0.8f, 2.5f},
    {"NoStabilizer", "without a stabilizer the start height holds", 2.0f, 0.0f, 2.5f},
};

// The name becomes part of the test's name, so each `name` must be unique and hold letters and
// digits only; the readable sentence belongs in `what`.
std::string PlacementName(const ::testing::TestParamInfo<PlacementCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, VehiclePlacementTest, ::testing::ValuesIn(PlacementCases), PlacementName);

}  // namespace
}  // namespace Kestrane::Testing

#include "app/GameSession.h"
#include "app/ScreenFlowStandIn.h"
#include "app/VehiclePlaceholder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/GameManager.h"
#include "game/SpawnPoint.h"

namespace Kestrane::App {
namespace {

class GameSessionTest : public ::testing::Test {
protected:
    GameSessionTest() {
        options.dataDir = (std::filesystem::temp_directory_path() /
                           ("kestrane-session-" +
                            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                              .string();
        options.seed = 1;
    }
    ~GameSessionTest() override { std::filesystem::remove_all(options.dataDir); }
    /// Builds the world's track as the loading screen will have it built.
    static void BuildTrack(Engine::Runtime& runtime) {
        runtime.CreateGameObject("Screens")->AddComponent<ScreenFlowStandIn>();
        for (int frame = 0; frame < 12; ++frame) runtime.Frame(1.0f / 60);
    }
    AppOptions options;
};

TEST_F(GameSessionTest, GoingToTheBackgroundPausesOnlyARunningGame) {
    GameSession session(options);
    Engine::Runtime& runtime = session.Runtime();
    runtime.Frame(1.0f / 60);
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);

    for (auto state :
         {GameManager::GameStates::MainMenu, GameManager::GameStates::Dead, GameManager::GameStates::Pause}) {
        manager->SetGameState(state);
        EXPECT_FALSE(session.PauseForBackground()) << GameManager::StateName(state);
        EXPECT_EQ(runtime.Time().TimeScale(), 1.0f);
    }
    manager->SetGameState(GameManager::GameStates::Running);
    EXPECT_TRUE(session.PauseForBackground());
    EXPECT_EQ(runtime.Time().TimeScale(), 0.0f) << "the game manager took it as the pause button";
}

TEST_F(GameSessionTest, TheSessionSimulatesPhysicsWithTheProjectsCollisionMatrix) {
    GameSession session(options);
    Engine::Runtime& runtime = session.Runtime();
    Engine::PhysicsWorld& world = Engine::PhysicsWorld::Of(runtime);
    const int loose = runtime.Layers().NameToLayer("NOTPLAYER");
    EXPECT_FALSE(world.CollisionMatrix().Collides(loose, 0));
    EXPECT_TRUE(world.CollisionMatrix().Collides(loose, runtime.Layers().NameToLayer("GROUND")));
    Engine::GameObject* crate = runtime.CreateGameObject("Crate");
    crate->transform().SetPosition(glm::vec3(0, 500, 0));
    crate->AddComponent<Engine::Rigidbody>();
    for (int frame = 0; frame < 30; ++frame) runtime.Frame(1.0f / 60);
    EXPECT_NEAR(crate->transform().Position().y, 500 - 0.5f * 9.81f * 0.25f, 0.1f) << "half a second of fall";
}

TEST_F(GameSessionTest, TheSceneHasACameraAndTheWorldItsLook) {
    GameSession session(options);
    Engine::Runtime& runtime = session.Runtime();
    BuildTrack(runtime);
    Engine::Camera* camera = Engine::Camera::Main(runtime);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(Engine::RenderSettings::Current(runtime), nullptr) << "the world template carries its look";
    Engine::GameObject* ground = runtime.Find("Ground");
    ASSERT_NE(ground, nullptr);
    auto* renderer = ground->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->IsVisible()) << "the null renderer keeps the ground's bounds from its mesh";
    EXPECT_GT(renderer->localBounds.extents.z, 50.0f) << "each piece brings its land";
}

TEST_F(GameSessionTest, TheVehicleStandsOnThePlayerStartAndNeedsNoPlaceholder) {
    GameSession session(options);
    Engine::Runtime& runtime = session.Runtime();
    BuildTrack(runtime);
    Engine::GameObject* vehicle = GameManager::Instance()->Player();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_NEAR(vehicle->transform().Position().x, 40 + 6, 30) << "in piece 1, near its start";
    VehiclePlaceholder placeholder;
    placeholder.Refresh(runtime);
    EXPECT_EQ(runtime.Find("/VehiclePlaceholder"), nullptr) << "a real vehicle needs no stand-in";
}

TEST_F(GameSessionTest, AChosenWorldIsPlayedEveryRunAndAnUnknownOneIsNamedWithTheChoices) {
    for (const char* world : {"Meadow", "Dunes", "Glacier"}) {
        options.world = world;
        for (int run = 0; run < 2; ++run) {
            GameSession session(options);
            ASSERT_TRUE(GameManager::Instance()->CurrentGameWorld);
            EXPECT_EQ(GameManager::Instance()->CurrentGameWorld->Name(), std::string(world) + "(Clone)")
                << "run " << run << ": the last world does not count against a chosen one";
        }
    }
    options.world = "Moon";
    try {
        GameSession session(options);
        ADD_FAILURE() << "an unknown world was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "--world is one of Meadow, Dunes, Glacier, not \"Moon\"");
    }
}

}  // namespace
}  // namespace Kestrane::App

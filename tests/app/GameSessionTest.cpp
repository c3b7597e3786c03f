#include "app/GameSession.h"
#include "app/VehiclePlaceholder.h"

#include <gtest/gtest.h>

#include <filesystem>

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
    runtime.Frame(1.0f / 60);
    Engine::Camera* camera = Engine::Camera::Main(runtime);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(Engine::RenderSettings::Current(runtime), nullptr) << "the world template carries its look";
}

TEST_F(GameSessionTest, APlaceholderBoxMarksTheStartUntilThereIsAPlayer) {
    GameSession session(options);
    Engine::Runtime& runtime = session.Runtime();
    runtime.Frame(1.0f / 60);
    Engine::GameObject* start = runtime.CreateGameObject("PlayerStart");
    start->transform().SetPosition({0, 0.5f, 0});
    start->AddComponent<SpawnPoint>()->PlayerStart = true;
    VehiclePlaceholder placeholder;
    placeholder.Refresh(runtime);
    placeholder.Refresh(runtime);
    Engine::GameObject* box = runtime.Find("/VehiclePlaceholder");
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->transform().Position().y, 0.5f, 1e-4f) << "on the player start";
    EXPECT_NE(box->GetComponent<Engine::MeshRenderer>(), nullptr);
    int boxes = 0;
    for (Engine::GameObject* root : runtime.RootObjects()) boxes += root->Name() == "VehiclePlaceholder";
    EXPECT_EQ(boxes, 1) << "made once";

    runtime.Destroy(box);
    runtime.Frame(1.0f / 60);
    runtime.CreateGameObject("Car")->SetTag("Player");
    placeholder.Refresh(runtime);
    EXPECT_EQ(runtime.Find("/VehiclePlaceholder"), nullptr) << "a real vehicle needs no stand-in";
}

}  // namespace
}  // namespace Kestrane::App

/*
 * Builds whole game sessions without a window and checks what a player would meet: pausing,
 * physics, the built track, steering and the choice of world and vehicle. Each test makes its
 * GameSession from the fixture's options, then moves it on either by single frames of 1/60 s or
 * through a HeadlessDriver that plays until a wanted game state. The live game is then read
 * through GameManager::Instance(). The world and vehicle tests need no frame at all, since the
 * choice is made, or refused with an exception, while the session is constructed.
 */
#include "app/GameSession.h"
#include "app/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "game/SpawnPoint.h"
#include "tests/support/TempFolder.h"
#include "vehicle/ButtonEventTrigger.h"
#include "vehicle/VehicleController.h"

namespace Kestrane::App {
namespace {

// Googletest makes a new fixture for each test, so every test starts with its own data folder and
// nothing saved by one reaches another. Sessions are locals of the test bodies and so end before
// the folder does.
class GameSessionTest : public ::testing::Test {
protected:
    GameSessionTest() {
        options.dataDir = folder.String();
        // A fixed seed, so that a test does not draw a different one on each run.
        options.seed = 1;
    }
    /// Plays the first start up to the terms panel: the loading screen has had the track built and
    /// the vehicle stands on it.
    static void BuildTrack(GameSession& session) {
        HeadlessDriver driver(session, "idle");
        // A failed ASSERT here leaves only this helper, not the test that called it, so callers
        // still check their pointers before using them. The limit of 600 ends the wait if the
        // terms never come up.
        ASSERT_TRUE(driver.PlayUntil(GameManager::GameStates::TOS, 10 * 60));
    }
    Engine::Testing::TempFolder folder{"kestrane-session"};
    AppOptions options;
};

TEST_F(GameSessionTest, GoingToTheBackgroundPausesOnlyARunningGame) {
    GameSession session(options);
    Engine::Runtime& runtime = session.Runtime();
    runtime.Frame(1.0f / 60);
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);

    // The states are set by hand with no frame between, and setting Pause alone leaves the time
    // scale at 1. A changed scale would therefore have to come from PauseForBackground.
    for (auto state :
         {GameManager::GameStates::MainMenu, GameManager::GameStates::Dead, GameManager::GameStates::Pause}) {
        manager->SetGameState(state);
        EXPECT_FALSE(session.PauseForBackground()) << GameManager::StateName(state);
        EXPECT_EQ(runtime.Time().TimeScale(), 1.0f);
    }
    // Running comes last because it stops the clock: with the time scale at 0, the checks in the
    // loop above could no longer hold.
    manager->SetGameState(GameManager::GameStates::Running);
    EXPECT_TRUE(session.PauseForBackground());
    EXPECT_EQ(runtime.Time().TimeScale(), 0.0f) << "the game manager took it as the pause button";
}

TEST_F(GameSessionTest, TheSessionSimulatesPhysicsWithTheProjectsCollisionMatrix) {
    GameSession session(options);
    Engine::Runtime& runtime = session.Runtime();
    Engine::PhysicsWorld& world = Engine::PhysicsWorld::Of(runtime);
    const int loose = runtime.Layers().NameToLayer("NOTPLAYER");
    // One pair that must pass through and one that must collide: a matrix with everything on, or
    // everything off, would fail one of the two.
    EXPECT_FALSE(world.CollisionMatrix().Collides(loose, 0));
    EXPECT_TRUE(world.CollisionMatrix().Collides(loose, runtime.Layers().NameToLayer("GROUND")));
    Engine::GameObject* crate = runtime.CreateGameObject("Crate");
    // High enough that nothing of the track is in the way of the fall.
    crate->transform().SetPosition(glm::vec3(0, 500, 0));
    crate->AddComponent<Engine::Rigidbody>();
    for (int frame = 0; frame < 30; ++frame) runtime.Frame(1.0f / 60);
    // 30 frames of 1/60 s make t = 0.5 s, so t squared is 0.25 and the fall is about 1.23 m, down
    // to y = 498.77. The tolerance leaves room for stepped integration, which strays a few
    // centimetres from the formula.
    EXPECT_NEAR(crate->transform().Position().y, 500 - 0.5f * 9.81f * 0.25f, 0.1f) << "half a second of fall";
}

TEST_F(GameSessionTest, TheSceneHasACameraAndTheWorldItsLook) {
    GameSession session(options);
    Engine::Runtime& runtime = session.Runtime();
    BuildTrack(session);
    Engine::Camera* camera = Engine::Camera::Main(runtime);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(Engine::RenderSettings::Current(runtime), nullptr) << "the world template carries its look";
    Engine::GameObject* ground = runtime.Find("Ground");
    ASSERT_NE(ground, nullptr);
    auto* renderer = ground->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->IsVisible()) << "the null renderer keeps the ground's bounds from its mesh";
    // Extents are half sizes, so this asks for land more than 100 m wide along z.
    EXPECT_GT(renderer->localBounds.extents.z, 50.0f) << "each piece brings its land";
}

TEST_F(GameSessionTest, TheVehicleStandsOnThePlayerStart) {
    GameSession session(options);
    BuildTrack(session);
    Engine::GameObject* vehicle = GameManager::Instance()->Player();
    ASSERT_NE(vehicle, nullptr);
    // Accepts x from 16 to 76, which a vehicle left at the world's origin would fail.
    EXPECT_NEAR(vehicle->transform().Position().x, 40 + 6, 30) << "in piece 1, near its start";
}

TEST_F(GameSessionTest, TheCanvasSteeringButtonsSitInTheBottomCornersAndSteerTheVehicle) {
    GameSession session(options);
    Engine::Runtime& runtime = session.Runtime();
    HeadlessDriver driver(session, "idle");
    // The buttons steer only a run that is going, so the driver first goes through the screens
    // before it.
    ASSERT_TRUE(driver.PlayUntil(GameManager::GameStates::Running, 30 * 60)) << "terms, menu, countdown";
    GameManager* manager = GameManager::Instance();
    ASSERT_EQ(manager->GameState(), GameManager::GameStates::Running);
    auto* controller = manager->Player()->GetComponent<Vehicle::VehicleController>();
    ASSERT_NE(controller, nullptr);

    // Keyed by the button's kind: two buttons of the same kind would share one entry, so a size of
    // 2 proves that both kinds are there.
    std::map<ButtonEventTrigger::ButtonType, glm::vec2> centres;
    for (auto* trigger : manager->GameUI->GetComponentsInChildren<ButtonEventTrigger>()) {
        const Engine::UI::ScreenQuad& quad =
            trigger->gameObject().GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        centres[trigger->buttonType] = (quad.Min() + quad.Max()) / 2.0f;
    }
    ASSERT_EQ(centres.size(), 2u) << "a left and a right button";
    // With this size the left centre must lie below x = 320, the right one above 960, and both
    // below y = 240, as y counts up from the bottom edge.
    const glm::vec2 screen{1280, 720};  // headless, the canvas lays out on its reference resolution
    const glm::vec2 left = centres[ButtonEventTrigger::ButtonType::Left];
    const glm::vec2 right = centres[ButtonEventTrigger::ButtonType::Right];
    EXPECT_LT(left.x, screen.x / 4);
    EXPECT_GT(right.x, screen.x * 3 / 4);
    EXPECT_LT(std::max(left.y, right.y), screen.y / 3) << "both at the bottom";

    // Input is handed over first and takes effect in the next frame, so every change below is
    // followed by one frame before its check.
    auto frame = [&runtime] { runtime.Frame(1.0f / 60); };
    runtime.Input().AddPointerEvent({Engine::PointerEvent::Kind::Down, 1, left});
    frame();
    EXPECT_TRUE(controller->LeftPressed) << "a finger on the left button";
    EXPECT_EQ(controller->TurnWheelState, Common::ButtonType::Left);
    // The finger stays on the left button while D goes down: with both held, the later press
    // decides the direction.
    runtime.Input().PressKey(Engine::Key::D);
    frame();
    EXPECT_EQ(controller->TurnWheelState, Common::ButtonType::Right) << "D presses the right button";
    // Letting go of the later press must fall back to the button still held, not to straight
    // ahead.
    runtime.Input().ReleaseKey(Engine::Key::D);
    frame();
    EXPECT_FALSE(controller->RightPressed);
    EXPECT_EQ(controller->TurnWheelState, Common::ButtonType::Left) << "left is still held";
    // The same pointer moves 300 up, clear of the button, and no Up event is sent: leaving the
    // button alone has to release it. With nothing held, the wheel state returns to None.
    runtime.Input().AddPointerEvent({Engine::PointerEvent::Kind::Move, 1, left + glm::vec2(0, 300)});
    frame();
    EXPECT_FALSE(controller->LeftPressed) << "sliding the finger off lets go";
    EXPECT_EQ(controller->TurnWheelState, Common::ButtonType::None);
}

TEST_F(GameSessionTest, AChosenWorldIsPlayedEveryRunAndAnUnknownOneIsNamedWithTheChoices) {
    for (const char* world : {"Meadow", "Dunes", "Glacier"}) {
        options.world = world;
        // Both runs share one data folder, so the second session starts with whatever the first
        // one saved. The first is destroyed at the end of its pass, before the next is built.
        for (int run = 0; run < 2; ++run) {
            GameSession session(options);
            ASSERT_TRUE(GameManager::Instance()->CurrentGameWorld);
            EXPECT_EQ(GameManager::Instance()->CurrentGameWorld->Name(), std::string(world) + "(Clone)")
                << "run " << run << ": the last world does not count against a chosen one";
        }
    }
    options.world = "Moon";
    try {
        // The constructor itself must throw, so the line after it is reached only if the name was
        // accepted.
        GameSession session(options);
        ADD_FAILURE() << "an unknown world was accepted";
    } catch (const std::invalid_argument& error) {
        // what() returns a C string, so STREQ is needed to compare the text. The order of the
        // listed worlds is part of the expected message.
        EXPECT_STREQ(error.what(), "--world is one of Meadow, Dunes, Glacier, not \"Moon\"");
    }
}

TEST_F(GameSessionTest, AChosenVehicleIsDrivenAndAnUnknownOneIsNamedWithTheChoices) {
    options.vehicle = "Truck";
    {
        GameSession session(options);
        ASSERT_TRUE(GameManager::Instance()->CurrentPlayerCar);
        // The vehicle goes by its plain name, while the world above carries the "(Clone)" ending.
        EXPECT_EQ(GameManager::Instance()->CurrentPlayerCar->Name(), "Truck");
    }
    // The session with the truck has ended with its block, so this one is built with no other
    // alive.
    options.vehicle = "Bicycle";
    try {
        GameSession session(options);
        ADD_FAILURE() << "an unknown vehicle was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "--vehicle is one of Buggy, Truck, not \"Bicycle\"");
    }
}

}  // namespace
}  // namespace Kestrane::App

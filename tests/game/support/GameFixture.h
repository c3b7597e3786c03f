#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordingServices.h"
#include "content/GameComponents.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "game/GameManager.h"
#include "tests/support/TempFolder.h"

namespace Kestrane::Testing {

/// A runtime with the game's components, its own data folder and recording services, and a small
/// scene built in code: the game manager with the given world templates (each with a route and a
/// player start) and a plain vehicle template.
class GameFixture : public ::testing::Test {
protected:
    GameFixture();

    /// A world template with a RouteBase and a player-start spawn point at `start`.
    Engine::GameObject* MakeWorld(const std::string& name, const glm::vec3& start = {0, 0.5f, 0});
    /// Loads "GameScene": a game manager with the worlds made so far. `configure` may adjust it
    /// before it wakes up (it runs on the template of the manager).
    void LoadScene(const std::function<void(GameManager&)>& configure = {});
    /// Writes a file of the fixture's assets folder ("localization/en/Localizables.json").
    void WriteAsset(const std::string& relativePath, const std::string& text);
    /// Publishes a button event as a screen would.
    void Press(Common::ButtonType button);
    void Frames(int count);
    GameManager& Manager() { return *GameManager::Instance(); }
    /// Gives the runtime a physics world (before the scene loads): ray casts and overlaps then see
    /// the colliders of the scene.
    Engine::PhysicsWorld& UsePhysics();

    /// Removed last, after the runtime has closed (the game manager saves as it goes).
    Engine::Testing::TempFolder folder{"kestrane-game"};
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    std::unique_ptr<Engine::Platform> platform;
    RecordingCrashReporter* crashes = nullptr;
    RecordingAnalytics* analytics = nullptr;
    std::unique_ptr<Engine::PhysicsWorld> physics;  // outlives the runtime, as the world must
    Engine::Runtime runtime;
    std::vector<Engine::GameObject*> worlds;
    /// Templates of further root objects of the scene, placed after the game manager on every load.
    std::vector<Engine::GameObject*> sceneObjects;
    Engine::GameObject* car = nullptr;
    std::shared_ptr<Engine::Component> sender;
};

}  // namespace Kestrane::Testing

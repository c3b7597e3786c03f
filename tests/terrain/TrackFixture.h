#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "game/GameManager.h"
#include "terrain/EndlessRandomRoute.h"
#include "tests/support/TempFolder.h"

namespace Kestrane::Testing {

/// The game's real templates from assets/ (worlds, pieces, power-ups) in a real runtime with
/// physics, with a game manager that uses one chosen world, a plain vehicle template tagged
/// "Player" (a floating box body), and a camera high above the track that sees what the vehicle
/// would.
class TrackFixture : public ::testing::Test {
protected:
    TrackFixture();
    ~TrackFixture() override;

    /// Loads the scene with the named world; `routeLength` overrides the world's when given.
    void LoadWorld(const std::string& world, int routeLength = 0);
    /// Publishes LevelLoadStart as the loading screen does and runs until LevelLoadDone.
    void Generate();
    /// Puts the vehicle into the current waypoint (the camera looking at it) and runs the physics
    /// steps that notice it.
    void ReachCurrentWaypoint();
    void Frames(int count);
    void LookAt(const glm::vec3& point);

    GameManager& Manager() { return *GameManager::Instance(); }
    Terrain::EndlessRandomRoute& Route();
    /// The route's pieces ordered by sequence number.
    std::vector<Engine::GameObject*> Pieces();

    /// Removed last, after the runtime has closed (the game manager saves as it goes).
    Engine::Testing::TempFolder folder{"kestrane-track"};
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    std::unique_ptr<Engine::Platform> platform;
    Engine::PhysicsWorld physics;
    Engine::Runtime runtime;
    Engine::AnimationSystem animation{runtime};  // with the clips of assets/clips
    Engine::GameObject* car = nullptr;
    Engine::GameObject* camera = nullptr;
    std::vector<float> progress;              // LevelLoadMessage contents, in order
    std::vector<Common::ButtonType> buttons;  // ButtonEventMessage contents, in order

private:
    void Unsubscribe();

    Engine::Ref<GameManager> _subscribed;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _progressToken;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _buttonToken;
};

}  // namespace Kestrane::Testing

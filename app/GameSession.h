#pragma once

#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"

namespace Kestrane::App {

/// The game as one object: the platform services, the runtime with every component type known,
/// the project settings, the templates and the scene "GameScene" loaded. The windowed game and the
/// headless runner both drive one.
class GameSession {
public:
    static constexpr const char* SceneName = "GameScene";

    explicit GameSession(const AppOptions& options);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Engine::Runtime& Runtime() { return *_runtime; }
    Engine::Platform& Platform() { return *_platform; }
    uint64_t Seed() const { return _seed; }

    /// One JSON line about the session: game state, world, score, high score, level, ...
    std::string SummaryLine();

private:
    std::unique_ptr<Engine::Platform> _platform;
    std::unique_ptr<Engine::PhysicsWorld> _physics;  // before the runtime: it outlives the scene
    std::unique_ptr<Engine::Runtime> _runtime;
    uint64_t _seed = 0;
};

}  // namespace Kestrane::App

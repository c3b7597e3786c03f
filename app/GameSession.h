#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasSystem.h"

namespace Kestrane::App {

/// The game as one object: the platform services, the runtime with every component type known,
/// the project settings, the templates and the scene "GameScene" loaded. The windowed game and the
/// headless runner both drive one.
class GameSession {
public:
    static constexpr const char* SceneName = "GameScene";

    /// Throws std::runtime_error, with one line for the player, when the game cannot start
    /// (StartUpRequirements), before anything of the player's is saved.
    explicit GameSession(const AppOptions& options);
    /// The folder of the game's data the options name (by default the installed one).
    static std::filesystem::path AssetsFolder(const AppOptions& options);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Engine::Runtime& Runtime() { return *_runtime; }
    Engine::Platform& Platform() { return *_platform; }
    /// The rendering system in the frame loop: the null renderer unless the app put another in.
    Engine::RenderSystem& Renderer() { return *_renderer; }
    /// Replaces the rendering system (the windowed game puts its GL renderer in).
    void UseRenderer(std::unique_ptr<Engine::RenderSystem> renderer) { _renderer = std::move(renderer); }
    Engine::AudioSystem& Audio() { return *_audio; }
    Engine::UI::CanvasSystem& Canvases() { return *_canvases; }
    uint64_t Seed() const { return _seed; }

    /// What a phone game does when sent to the background: while a run is under way, publishes the
    /// pause exactly as the pause button does. Returns whether it paused.
    bool PauseForBackground();

    /// One JSON line about the session's current run: game state, world, score, high score, level,
    /// ..., why it ended (`reason`, empty while it goes on) and, with a tally, what the run did.
    std::string SummaryLine(const class SessionTally* tally = nullptr, std::string_view reason = {});
    /// The one word of the session line for the statistics' reason key: "wreck" for a run whose
    /// vehicle fell apart (the key "random", or none), the key itself otherwise.
    static std::string_view ReasonWord(std::string_view reasonKey);

private:
    std::unique_ptr<Engine::Platform> _platform;
    std::unique_ptr<Engine::PhysicsWorld> _physics;  // before the runtime: it outlives the scene
    std::unique_ptr<Engine::Runtime> _runtime;
    // The systems come after the runtime, so they leave the frame loop before it goes. The canvas
    // system is created before any renderer the app puts in, so its draw list is built before it
    // is drawn.
    std::unique_ptr<Engine::AnimationSystem> _animation;
    std::unique_ptr<Engine::UI::CanvasSystem> _canvases;
    std::unique_ptr<Engine::RenderSystem> _renderer;
    std::shared_ptr<int> _sender = std::make_shared<int>(0);  // the session as a message sender
    std::unique_ptr<Engine::AudioSystem> _audio;
    uint64_t _seed = 0;
};

}  // namespace Kestrane::App

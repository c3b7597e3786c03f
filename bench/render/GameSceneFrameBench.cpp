// One rendered frame of the game's own scene ("GameScene" with its world) at 1280x720 in SDL's
// offscreen driver, as the windowed game draws it.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameSession.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GlRenderer.h"

namespace {

void BM_GameSceneFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    auto window = Engine::Window::Open({.title = "Kestrane scene bench", .vsync = false}, error);
    if (!window) {
        state.SkipWithError(("no GL ES context: " + error).c_str());
        return;
    }
    Kestrane::App::AppOptions options;
    options.seed = 1;
    options.dataDir = (std::filesystem::temp_directory_path() / "kestrane-scene-bench").string();
    {
        Kestrane::App::GameSession session(options);
        auto renderer = std::make_unique<Engine::GlRenderer>(session.Runtime());
        Engine::GlRenderer& gl = *renderer;
        session.UseRenderer(std::move(renderer));
        gl.SetTargetSize(window->DrawableSize());
        session.Runtime().Frame(1.0f / 60);
        glFinish();
        for (auto _ : state) {
            session.Runtime().Frame(1.0f / 60);
            glFinish();
            window->SwapBuffers();
        }
        state.counters["drawCalls"] = gl.DrawCallsLastFrame();
    }
    std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace

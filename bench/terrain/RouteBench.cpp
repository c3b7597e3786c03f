#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/GameContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "terrain/EndlessRandomRoute.h"

namespace {

/// A runtime with the game's real templates and one live world, its route ready to build.
struct RouteBench {
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "kestrane-route-bench";
    Engine::Platform platform{
        Engine::DataFolders((std::filesystem::path(KESTRANE_SOURCE_DIR) / "assets").string(),
                            dataDir.string()),
        Engine::PlatformIdentity()};
    Engine::PhysicsWorld physics;
    Engine::Runtime runtime;
    Kestrane::Terrain::EndlessRandomRoute* route = nullptr;

    explicit RouteBench(const char* world) {
        std::filesystem::create_directories(dataDir);
        const std::filesystem::path assets = std::filesystem::path(KESTRANE_SOURCE_DIR) / "assets";
        runtime.SetPlatform(platform);
        runtime.AddSystem(physics);
        Kestrane::GameContent::RegisterComponents(runtime);
        Kestrane::GameContent::Load(runtime, assets);
        Engine::GameObject* live = runtime.Instantiate(*runtime.Templates().Get(world));
        route = live->GetComponent<Kestrane::Terrain::EndlessRandomRoute>();
    }
    ~RouteBench() { std::filesystem::remove_all(dataDir); }
};

// One step of a run's track: the oldest piece goes, a new one is copied to the end (the piece's
// objects start in the frame that follows, which is timed too).
void BM_AddPiece(benchmark::State& state) {
    RouteBench bench("Dunes");
    bench.route->Generate();
    for (auto _ : state) {
        bench.route->DeleteFirstAndAddPiece();
        bench.runtime.Frame(1.0f / 60.0f);
    }
    state.counters["objects"] = static_cast<double>(bench.runtime.ObjectCount());
}
BENCHMARK(BM_AddPiece)->Unit(benchmark::kMicrosecond);

// The start of a route as the loading screen waits for it: the old pieces destroyed, RouteLength
// new pieces built and the start marked.
void BM_GenerateStart(benchmark::State& state) {
    RouteBench bench("Glacier");
    bench.route->RouteLength = static_cast<int>(state.range(0));
    for (auto _ : state) {
        bench.route->Generate();
        bench.route->AddWaypoints();
    }
}
BENCHMARK(BM_GenerateStart)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

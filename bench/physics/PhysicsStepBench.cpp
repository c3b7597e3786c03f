#include <benchmark/benchmark.h>

#include "tests/engine/physics/DropScene.h"

namespace {

// One physics step (a 0.02 s frame) of range(0) bodies on a mesh ground of 1,152 triangles, after
// they have landed: the steady cost the game pays per step besides the vehicle.
void BM_StepBodiesOnMeshGround(benchmark::State& state) {
    Engine::Testing::DropScene scene(7, static_cast<int>(state.range(0)));
    for (int i = 0; i < 150; ++i) scene.runtime.Frame(0.02f);
    for (auto _ : state) scene.runtime.Frame(0.02f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepBodiesOnMeshGround)->Arg(10)->Arg(40);

// The same step with range(0) pieces of static scenery around (track pieces of four boxes each,
// placed once): what the world pays to notice that scenery did not move.
void BM_StepWithStaticScenery(benchmark::State& state) {
    Engine::Testing::DropScene scene(7, 10);
    for (long piece = 0; piece < state.range(0); ++piece) {
        Engine::GameObject* holder = scene.runtime.CreateGameObject("Piece");
        holder->transform().SetPosition(glm::vec3(30.0f + (piece % 20) * 6.0f, 0, (piece / 20) * 6.0f));
        for (int part = 0; part < 4; ++part) {
            Engine::GameObject* box = scene.runtime.CreateGameObject("Part", &holder->transform());
            box->transform().SetLocalPosition(glm::vec3(part, 0.5f, 0));
            box->AddComponent<Engine::BoxCollider>();
        }
    }
    for (int i = 0; i < 150; ++i) scene.runtime.Frame(0.02f);
    for (auto _ : state) scene.runtime.Frame(0.02f);
    state.counters["colliders"] = static_cast<double>(scene.world.ColliderCount());
}
BENCHMARK(BM_StepWithStaticScenery)->Arg(50)->Arg(250);

// Ray casts straight down onto the mesh among the bodies (a wheel or compass probe).
void BM_RaycastDownOnMeshGround(benchmark::State& state) {
    Engine::Testing::DropScene scene(7, 10);
    for (int i = 0; i < 150; ++i) scene.runtime.Frame(0.02f);
    float x = -8;
    for (auto _ : state) {
        auto hit = scene.world.Raycast(glm::vec3(x, 5, 1.5f), glm::vec3(0, -1, 0), 10);
        benchmark::DoNotOptimize(hit);
        x = x > 8 ? -8 : x + 0.37f;
    }
}
BENCHMARK(BM_RaycastDownOnMeshGround);

// Sphere sweeps of a wheel's size onto the ground.
void BM_SphereCastDownOnMeshGround(benchmark::State& state) {
    Engine::Testing::DropScene scene(7, 10);
    for (int i = 0; i < 150; ++i) scene.runtime.Frame(0.02f);
    float x = -8;
    for (auto _ : state) {
        auto hit = scene.world.SphereCast(glm::vec3(x, 5, 1.5f), 0.35f, glm::vec3(0, -1, 0), 10);
        benchmark::DoNotOptimize(hit);
        x = x > 8 ? -8 : x + 0.37f;
    }
}
BENCHMARK(BM_SphereCastDownOnMeshGround);

}  // namespace

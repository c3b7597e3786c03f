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

// One rendered frame of a game-like scene at 1280x720 in SDL's offscreen driver (Mesa llvmpipe):
// a ground plane, rows of scenery boxes (about 20,000 triangles), a few moving objects, particles
// and a canvas. The scenery is static (batched) or not (one draw call per box), to show what the
// batching saves, and with the sun's shadow map or without. LP_NUM_THREADS limits llvmpipe's threads.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/UiDrawList.h"

namespace {

using namespace Engine;

constexpr int SceneryBoxes = 1600;  // 12 triangles each
constexpr int MovingBoxes = 20;

GameObject* AddBox(Runtime& runtime, const glm::vec3& position, const glm::vec4& color, bool isStatic) {
    GameObject* box = runtime.CreateGameObject("Box");
    box->SetStatic(isStatic);
    box->transform().SetPosition(position);
    box->AddComponent<MeshFilter>()->sharedMesh = PrimitiveMeshes::Box({1.5f, 1.5f, 1.5f});
    auto material = std::make_shared<Material>();
    material->color = color;
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return box;
}

void BuildScene(Runtime& runtime, bool staticScenery, bool shadows, std::vector<GameObject*>& moving) {
    GameObject* camera = runtime.CreateGameObject("Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 6, -12});
    camera->transform().SetEulerAngles({15, 0, 0});
    camera->AddComponent<Camera>()->farClipPlane = 400;
    auto* settings = runtime.CreateGameObject("World")->AddComponent<RenderSettings>();
    settings->fog = true;
    GameObject* sun = runtime.CreateGameObject("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->shadows = shadows;
    GameObject* ground = runtime.CreateGameObject("Ground");
    ground->SetStatic(true);
    ground->AddComponent<MeshFilter>()->sharedMesh = PrimitiveMeshes::Plane(600, {0.36f, 0.62f, 0.25f, 1});
    ground->AddComponent<MeshRenderer>();
    // Two rows of scenery either side of a road running ahead, as a track lined with props.
    for (int index = 0; index < SceneryBoxes; ++index) {
        float side = index % 2 ? 6.0f : -6.0f;
        float x = side + static_cast<float>(index % 8) * (side > 0 ? 2.0f : -2.0f) * 0.5f;
        AddBox(runtime, {x, 0.75f, static_cast<float>(index / 8) * 2.0f}, {0.6f, 0.5f, 0.4f, 1},
               staticScenery);
    }
    for (int index = 0; index < MovingBoxes; ++index)
        moving.push_back(AddBox(runtime, {index - 10.0f, 1, 10}, {0.9f, 0.3f, 0.1f, 1}, false));
    auto* particles = runtime.CreateGameObject("Dust")->AddComponent<ParticleSystem>();
    particles->emissionRate = 200;
    particles->startLifetime = 2;
    particles->startSize = 0.3f;
    particles->startColor = {0.8f, 0.7f, 0.6f, 0.6f};
}

UiDrawList CanvasOf(int quads) {
    UiDrawList ui;
    for (int index = 0; index < quads; ++index) {
        glm::vec2 low(20.0f + index * 60.0f, 20.0f);
        glm::vec2 high = low + glm::vec2(50.0f);
        auto base = static_cast<uint32_t>(ui.vertices.size());
        glm::vec4 color(1, 1, 1, 0.8f);
        ui.vertices.push_back({low, {0, 0}, color});
        ui.vertices.push_back({{high.x, low.y}, {1, 0}, color});
        ui.vertices.push_back({high, {1, 1}, color});
        ui.vertices.push_back({{low.x, high.y}, {0, 1}, color});
        ui.indices.insert(ui.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    ui.commands.push_back({nullptr, 0, static_cast<uint32_t>(ui.indices.size())});
    return ui;
}

void BM_RenderFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    auto window = Window::Open({.title = "Kestrane render bench", .vsync = false}, error);
    if (!window) {
        state.SkipWithError(("no GL ES context: " + error).c_str());
        return;
    }
    {
        Runtime runtime;
        GlRenderer renderer(runtime);
        renderer.SetTargetSize(window->DrawableSize());
        std::vector<GameObject*> moving;
        BuildScene(runtime, state.range(0) != 0, state.range(1) != 0, moving);
        UiDrawList ui = CanvasOf(12);
        renderer.SetUiDrawList(&ui);
        runtime.Frame(1.0f / 60);  // uploads and the first batch build are not part of a frame's cost
        glFinish();
        float time = 0;
        for (auto _ : state) {
            time += 1.0f / 60;
            for (size_t index = 0; index < moving.size(); ++index)
                moving[index]->transform().SetPosition({index - 10.0f, 1 + std::sin(time + index), 10});
            runtime.Frame(1.0f / 60);
            glFinish();  // the frame is done when the rasteriser is
            window->SwapBuffers();
        }
        state.counters["drawCalls"] = renderer.DrawCallsLastFrame();
        state.counters["batchRebuilds"] = renderer.StaticBatchRebuilds();
    }
}
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"staticScenery", "shadows"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

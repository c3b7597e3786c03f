/*
 * Measures how long a canvas system takes to rebuild its draw list for a grid of panels, each with
 * four icons and a shadowed label. BusyCanvas builds the whole scene in its constructor, so setup
 * stays outside the timed loops. One benchmark rebuilds an unchanged scene after a warm-up build;
 * the other rewrites the label texts before each rebuild. Comparing the two at the same panel
 * count shows what changing text adds.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace Engine;

/// A HUD-like canvas: panels in groups, each with icons and labels; `panels` of them.
struct BusyCanvas {
    explicit BusyCanvas(int panels) {
        canvases.SetScreenSize({1920, 1080});
        GameObject* root = runtime.CreateGameObject("GameUI");
        root->AddComponent<UI::Canvas>()->referenceResolution = {1280, 720};
        for (int index = 0; index < panels; ++index) {
            // Eight panels to a row, 150 apart across and 90 between rows. Index 9 is column 1,
            // row 1, so it lands at (-375, -210); the columns run from -525 to 525, centred on
            // zero.
            GameObject* panel =
                Place("Panel", *root, {(index % 8) * 150.0f - 525, (index / 8) * 90.0f - 300}, {140, 80});
            panel->AddComponent<UI::CanvasGroup>()->alpha = 0.9f;
            panel->AddComponent<UI::Image>()->color = {0, 0, 0, 0.5f};
            for (int icon = 0; icon < 4; ++icon)
                Place("Icon", *panel, {icon * 30.0f - 45, 20}, {24, 24})->AddComponent<UI::Image>();
            auto* label = Place("Label", *panel, {0, -20}, {130, 30})->AddComponent<UI::Text>();
            label->text = "Score " + std::to_string(index * 1234);
            label->fontSize = 18;
            label->alignment = UI::TextAnchor::MiddleCenter;
            label->effect = UI::TextEffect::Shadow;
            // Kept so that a benchmark can change the texts later without searching the scene.
            labels.push_back(label);
        }
    }
    GameObject* Place(const char* name, GameObject& parent, glm::vec2 position, glm::vec2 size) {
        GameObject* object = runtime.CreateGameObject(name, &parent.transform());
        auto* rect = object->AddComponent<UI::RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return object;
    }
    // Declared before the two systems, which are constructed with a reference to it and are
    // destroyed before it.
    Runtime runtime;
    AnimationSystem animation{runtime};
    UI::CanvasSystem canvases{runtime};
    std::vector<UI::Text*> labels;
};

void BuildDrawListOfABusyCanvas(benchmark::State& state) {
    BusyCanvas scene(static_cast<int>(state.range(0)));
    scene.canvases.BuildDrawList();  // glyphs baked once
    for (auto _ : state) {
        scene.canvases.BuildDrawList();
        benchmark::DoNotOptimize(scene.canvases.DrawList().vertices.data());
    }
    // Four vertices make one quad.
    state.counters["quads"] = static_cast<double>(scene.canvases.DrawList().vertices.size() / 4);
}
BENCHMARK(BuildDrawListOfABusyCanvas)->Arg(16)->Arg(64);

/// The same with every label changing each frame (score counters): text layout every time.
void BuildDrawListWithChangingTexts(benchmark::State& state) {
    BusyCanvas scene(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (UI::Text* label : scene.labels) label->text = "Score " + std::to_string(frame);
        scene.canvases.BuildDrawList();
        benchmark::DoNotOptimize(scene.canvases.DrawList().vertices.data());
    }
}
BENCHMARK(BuildDrawListWithChangingTexts)->Arg(16)->Arg(64);

}  // namespace

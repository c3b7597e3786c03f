/*
 * Checks the rectangles that canvas layout computes, with no window or drawing. Each test builds a
 * small tree, calls LayOut and compares the resulting screen quads with rectangles worked out by
 * hand. LayOut has to run again after a change to the screen size, the scaling or a slider before
 * the quads are read.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"

namespace Engine {
namespace {

using Testing::UiTestScene;

// Compares the outer bounds of a quad, so it fits turned boxes too; the 0.01 allows for float
// rounding.
void ExpectRect(const UI::ScreenQuad& quad, glm::vec2 min, glm::vec2 max, const char* what) {
    EXPECT_NEAR(quad.Min().x, min.x, 0.01f) << what;
    EXPECT_NEAR(quad.Min().y, min.y, 0.01f) << what;
    EXPECT_NEAR(quad.Max().x, max.x, 0.01f) << what;
    EXPECT_NEAR(quad.Max().y, max.y, 0.01f) << what;
}

TEST(CanvasLayoutTest, AnchorsPivotsAndReferenceScalingAtTwoScreenSizes) {
    UiTestScene scene;
    UI::Canvas* canvas = scene.MakeCanvas("GameUI");  // reference 800 x 600, scaled by width
    GameObject& root = canvas->gameObject();
    // The pivot, the box's own top right, lands at (800 - 10, 600 - 10), and the box reaches 100
    // left and 50 down from there: 690..790 x 540..590.
    GameObject* corner = scene.Element("Corner", root, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
    // With stretched anchors the size is added to the parent's: 100 - 10 by 50 - 10 gives 90 x 40,
    // centred in the corner box.
    GameObject* inner = scene.Element("Inner", *corner, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
    // Stretched in x only: 800 - 20 = 780 wide, while the height of 40 stands as given, from y =
    // 10 up.
    GameObject* bar = scene.Element("Bar", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 40});
    GameObject* loose =
        scene.runtime.CreateGameObject("Loose", &bar->transform());  // no RectTransform: fills

    scene.canvases.LayOut();  // headless: the reference resolution is the screen
    ExpectRect(UiTestScene::Rect(*corner), {690, 540}, {790, 590}, "pinned to the top right by its pivot");
    ExpectRect(UiTestScene::Rect(*inner), {695, 545}, {785, 585}, "stretched inside its parent");
    ExpectRect(UiTestScene::Rect(*bar), {10, 10}, {790, 50}, "stretched along the bottom");
    // Layout copes with the plain object and does not add a RectTransform to it.
    EXPECT_EQ(loose->GetComponent<UI::RectTransform>(), nullptr);

    scene.canvases.SetScreenSize({1600, 1200});
    scene.canvases.LayOut();
    ExpectRect(UiTestScene::Rect(*corner), {1380, 1080}, {1580, 1180}, "twice the reference: twice the size");
    ExpectRect(UiTestScene::Rect(*bar), {20, 20}, {1580, 100}, "bar at twice the reference");

    // A wide screen matched halfway between width and height: scale sqrt(2 * 1).
    canvas->matchWidthOrHeight = 0.5f;
    // The width is twice the reference and the height equal to it. Halfway is the geometric mean,
    // about 1.414, not the average of 1.5.
    scene.canvases.SetScreenSize({1600, 600});
    scene.canvases.LayOut();
    const float scale = std::sqrt(2.0f);
    // The offsets from the top right corner scale as well: the left edge is 10 + 100 = 110 units
    // in, so at 1600 - 155.6 = 1444.4.
    ExpectRect(UiTestScene::Rect(*corner), {1600 - 110 * scale, 600 - 60 * scale},
               {1600 - 10 * scale, 600 - 10 * scale}, "matched halfway");
}

TEST(CanvasLayoutTest, ScaleAndRotationTurnAboutThePivotAndCarryTheChildren) {
    UiTestScene scene;
    GameObject& root = scene.MakeCanvas("GameUI")->gameObject();
    // The pivot sits at the canvas centre, (400, 300), and stays there, so a 10 x 10 box scaled by
    // (2, 3) grows to (420, 330).
    GameObject* grown = scene.Element("Grown", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {10, 10});
    grown->transform().SetLocalScale({2, 3, 1});
    // Pinned by its bottom left to the parent's top right, it starts at (420, 330) and takes on
    // the parent's scale: 20 x 30.
    GameObject* child = scene.Element("Child", *grown, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {10, 10});
    GameObject* turned = scene.Box("Turned", root, {-100, 0}, {20, 10});
    turned->transform().SetLocalEulerAngles({0, 0, 90});
    GameObject* moved = scene.Box("Moved", root, {0, 0}, {10, 10});
    // The box is centred on (400, 300), and the shift moves that centre to (405, 307).
    moved->transform().SetLocalPosition({5, 7, 0});

    scene.canvases.LayOut();
    ExpectRect(UiTestScene::Rect(*grown), {400, 300}, {420, 330}, "scaled about its bottom-left pivot");
    ExpectRect(UiTestScene::Rect(*child), {420, 330}, {440, 360}, "the child is scaled with it");
    ExpectRect(UiTestScene::Rect(*turned), {295, 290}, {305, 310}, "a quarter turn swaps width and height");
    ExpectRect(UiTestScene::Rect(*moved), {400, 302}, {410, 312}, "the local position adds to the placement");
    // The two points tell the turned box from the unturned one: (300, 308) lies only in the first
    // and (308, 300) only in the second.
    EXPECT_TRUE(UiTestScene::Rect(*turned).Contains({300, 308}));
    EXPECT_FALSE(UiTestScene::Rect(*turned).Contains({308, 300}));
}

TEST(CanvasLayoutTest, SliderClampsItsValueAndItsFillFollows) {
    UiTestScene scene;
    GameObject& root = scene.MakeCanvas("GameUI")->gameObject();
    GameObject* gauge = scene.Box("BatterySlider", root, {0, 0}, {200, 20});
    GameObject* fill = scene.Element("Fill", *gauge, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* slider = gauge->AddComponent<UI::Slider>();
    slider->fillRect = Ref<UI::RectTransform>(fill->GetComponent<UI::RectTransform>());
    int changes = 0;
    slider->onValueChanged.AddListener([&changes](float) { ++changes; });

    struct Step {
        const char* what;
        float min, max, value;
        float expected;
    } steps[] = {
        {"above the maximum", 0, 10, 15, 10},  {"below the minimum", 0, 10, -1, 0},
        {"inside", 0, 10, 2.5f, 2.5f},         {"a lower maximum clamps the value", 0, 2, 2.5f, 2},
        {"a higher minimum too", 5, 25, 2, 5},
    };
    for (const Step& step : steps) {
        // The maximum is set before the minimum: in the last step the old maximum is 2, and a
        // minimum of 5 set first would exceed it.
        slider->SetMaxValue(step.max);
        slider->SetMinValue(step.min);
        slider->SetValue(step.value);
        EXPECT_FLOAT_EQ(slider->Value(), step.expected) << step.what;
    }
    // The range is still 5 to 25 from the last step, so 20 stands at (20 - 5) / (25 - 5) = 0.75,
    // and the fill is 150 of the 200 units wide.
    slider->SetValue(20);
    scene.canvases.LayOut();
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.75f);
    ExpectRect(UiTestScene::Rect(*fill), {300, 290}, {450, 310}, "the fill covers three quarters");
    // The five steps change the value once each, to 10, 0, 2.5, 2 and 5, and setting 20 is the
    // sixth. In the last two steps the new limit makes the change; the SetValue after it is
    // clamped to the same value and does not notify.
    EXPECT_EQ(changes, 6) << "one change per new value";

    slider->wholeNumbers = true;
    // With whole numbers on, 7.6 is rounded to the nearest one, not cut to 7.
    slider->SetValue(7.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 8);
}

}  // namespace
}  // namespace Engine

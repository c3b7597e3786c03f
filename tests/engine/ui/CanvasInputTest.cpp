/*
 * Checks how pointers and keys reach the buttons of a canvas, without a window. Tests queue
 * pointer or key events, run one scene frame to have them handled, then compare the log of press,
 * release, click and exit entries. Taking the log empties it, so each comparison covers only what
 * happened since the last one. The last test loads its canvas from JSON and follows a click
 * through to a named operation on a component.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "UiTestScene.h"
#include "engine/core/SceneData.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

using Kind = PointerEvent::Kind;
using Log = std::vector<std::string>;

/// Two steering buttons in the bottom corners of an 800 x 600 canvas (headless: pixels = units).
class CanvasInputTest : public ::testing::Test {
protected:
    // The canvas centre is (400, 300), so an offset of (-300, -200) centres the left button on
    // (100, 100).
    CanvasInputTest() {
        root = &scene.MakeCanvas("GameUI")->gameObject();
        left = scene.MakeButton("L", *root, {-300, -200}, {100, 100});  // 50..150 x 50..150
        right = scene.MakeButton("R", *root, {300, -200}, {100, 100});  // 650..750 x 50..150
        left->shortcutKeys = {"Left", "A"};
        right->shortcutKeys = {"Right", "D"};
    }
    Testing::UiTestScene scene;
    GameObject* root;
    UI::Button* left;
    UI::Button* right;
};

TEST_F(CanvasInputTest, TwoFingersHoldTwoButtonsAndASlideOffLeavesThenReleasesWithoutAClick) {
    // Both events wait for the same frame. Each pointer id is tracked on its own, so the second
    // finger does not take over from the first.
    scene.Pointer(Kind::Down, 1, {100, 100});
    scene.Pointer(Kind::Down, 2, {700, 100});
    scene.Frame();
    EXPECT_EQ(scene.TakeLog(), (Log{"L.press", "R.press"}));
    EXPECT_TRUE(left->IsPressed());
    EXPECT_TRUE(right->IsPressed());

    // Both moves come in one frame. (720, 140) is still within 650..750 x 50..150 and logs
    // nothing; (500, 100) is outside and logs the exit.
    scene.Pointer(Kind::Move, 2, {720, 140});  // still on it
    scene.Pointer(Kind::Move, 2, {500, 100});  // off it
    scene.Frame();
    EXPECT_EQ(scene.TakeLog(), (Log{"R.exit"}));
    EXPECT_TRUE(left->IsPressed()) << "the other finger holds on";

    // Finger 1 moved within its button, from (100, 100) to (110, 90), and that still makes a
    // click.
    scene.Pointer(Kind::Up, 1, {110, 90});
    scene.Pointer(Kind::Up, 2, {500, 100});
    scene.Frame();
    EXPECT_EQ(scene.TakeLog(), (Log{"L.release", "L.click", "L.exit", "R.release"}))
        << "the lifted finger leaves its button too; the one that slid off is released without a click";
    EXPECT_FALSE(left->IsPressed());
    EXPECT_FALSE(right->IsPressed());
}

TEST_F(CanvasInputTest, TheTopMostGraphicDecidesAndGroupsAndInactiveObjectsAreRespected) {
    // A label on the left button passes its pointers to the button.
    auto* label = scene.Box("Label", left->gameObject(), {0, 0}, {50, 20})->AddComponent<UI::Text>();
    label->raycastTarget = true;
    // A panel over the right button blocks it.
    GameObject* panel = scene.Box("Panel", *root, {300, -200}, {200, 200});
    panel->AddComponent<UI::Image>();
    auto* group = panel->AddComponent<UI::CanvasGroup>();
    scene.Frame();

    // The cases run in order and keep their changes. The fourth turns blocking on again, so that
    // only the panel being inactive can let the pointer through; the panel stays inactive for the
    // rest of the test.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        glm::vec2 at;
        UI::Button* expected;
    } cases[] = {
        {"through the label", [] {}, {100, 100}, left},
        {"blocked by the panel", [] {}, {700, 100}, nullptr},
        {"a panel that does not block", [&] { group->blocksRaycasts = false; }, {700, 100}, right},
        {"an inactive panel",
         [&] {
             group->blocksRaycasts = true;
             panel->SetActive(false);
         },
         {700, 100},
         right},
        {"nothing there", [] {}, {400, 300}, nullptr},
    };
    for (const Case& c : cases) {
        c.arrange();
        // Laid out again so that the question below is answered for the state just arranged.
        scene.canvases.LayOut();
        EXPECT_EQ(scene.canvases.ButtonAt(c.at), c.expected) << c.what;
    }

    // A button in a group that is not interactable still catches pointers but does not answer.
    left->gameObject().AddComponent<UI::CanvasGroup>()->interactable = false;
    // No pointer events were sent earlier in this test, so an empty log speaks for this tap alone.
    scene.Pointer(Kind::Down, 1, {100, 100});
    scene.Pointer(Kind::Up, 1, {100, 100});
    scene.Frame();
    EXPECT_TRUE(scene.TakeLog().empty());

    // A canvas sorted above takes the pointer first.
    UI::Canvas* overlay = scene.MakeCanvas("Overlay", 10);
    UI::Button* cover = scene.MakeButton("C", overlay->gameObject(), {300, -200}, {100, 100});
    scene.canvases.LayOut();
    EXPECT_EQ(scene.canvases.ButtonAt({700, 100}), cover);
}

TEST_F(CanvasInputTest, KeysPressAndReleaseButtonsAsAFingerWould) {
    UI::Button* pause = scene.MakeButton("P", *root, {300, 250}, {60, 60});
    // isCancel ties the button to Escape, while Select below makes the other one answer Enter and
    // Space.
    pause->isCancel = true;
    UI::Button* start = scene.MakeButton("S", *root, {0, 0}, {200, 80});
    start->Select();
    Input& input = scene.runtime.Input();

    input.PressKey(Key::Left);
    scene.Frame();
    EXPECT_EQ(scene.TakeLog(), (Log{"L.press"}));
    EXPECT_TRUE(left->IsPressed());
    // D goes down before Left comes up, yet L's release and click are logged first: the log does
    // not follow the order of the key calls. Unlike a lifted finger, a key logs no exit.
    input.PressKey(Key::D);  // both steering buttons at once, as two fingers
    input.ReleaseKey(Key::Left);
    scene.Frame();
    EXPECT_EQ(scene.TakeLog(), (Log{"L.release", "L.click", "R.press"}));
    input.ReleaseKey(Key::D);
    input.PressKey(Key::Escape);  // a tap within one frame: press, release, click
    input.ReleaseKey(Key::Escape);
    input.PressKey(Key::Enter);
    scene.Frame();
    EXPECT_EQ(scene.TakeLog(), (Log{"R.release", "R.click", "P.press", "P.release", "P.click", "S.press"}));

    // The held key's button is released even when it can no longer be clicked.
    start->interactable = false;
    // Enter went down in the frame before, so the press on S is still open when the button stops
    // being interactable.
    input.ReleaseKey(Key::Enter);
    input.PressKey(Key::Space);
    scene.Frame();
    EXPECT_EQ(scene.TakeLog(), (Log{"S.release"})) << "no click, and Space finds no usable selected button";
}

TEST(CanvasDataTest, ACanvasFromSceneDataCallsNamedOperationsWhenClicked) {
    // Folder and file are declared before the scene and so outlive it; the scene source below
    // holds a reference to the path.
    const Engine::Testing::TempFolder temp("kestrane-canvas");
    const std::filesystem::path& folder = temp.Path();
    std::ofstream(folder / "scene.json") << R"({"objects": [
        {"name": "Handlers"},
        {"name": "GameUI", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
         "children": [
            {"name": "Pause", "components": [
                {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                 "sizeDelta": [100, 100]},
                {"type": "Image", "color": [1, 1, 1, 0.5]},
                {"type": "Button", "isCancel": true,
                 "clickCalls": [{"target": "Handlers", "operation": "PauseButton"}]}]},
            {"name": "Resume", "components": [
                {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1]},
                {"type": "Image"},
                {"type": "Button", "clickCalls": [{"operation": "PauseButton"}]}]},
            {"name": "Battery", "components": [
                {"type": "RectTransform", "sizeDelta": [200, 20]},
                {"type": "Slider", "fillRect": "GameUI/Battery/Fill", "maxValue": 25, "value": 30}],
             "children": [{"name": "Fill", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image", "imageType": 1}]}]}]}]})";
    Testing::UiTestScene scene;
    // Stands in for a game component: the operation's name is bound to this type, and the count
    // shows which instance was called.
    struct Handler : Component {
        int pauses = 0;
    };
    scene.animation.Operations().Register<Handler>("PauseButton", [](Handler& handler) { ++handler.pauses; });
    // The requested scene name is ignored: any load reads the JSON written above.
    scene.runtime.SetSceneSource([&](Runtime& runtime, const std::string&) {
        return SceneData::LoadScene(runtime, folder / "scene.json");
    });
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(scene.runtime.LoadSceneNow("GameScene"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "every field is known";
    // The handlers are added after loading, so a click call has to find its component when it
    // runs, not when the data is read.
    auto* handler = scene.runtime.Find("/Handlers")->AddComponent<Handler>();
    auto* canvasHandler = scene.runtime.Find("/GameUI")->AddComponent<Handler>();

    // The Pause button is pinned to the top right and covers x 1180 to 1280 and y 620 to 720. Down
    // and up in one frame make a full click.
    scene.Pointer(Kind::Down, Input::MousePointer, {1250, 700});
    scene.Pointer(Kind::Up, Input::MousePointer, {1250, 700});
    scene.Frame();
    EXPECT_EQ(handler->pauses, 1);
    // Escape reaches the same button through the isCancel field of the data.
    scene.runtime.Input().PressKey(Key::Escape);
    scene.runtime.Input().ReleaseKey(Key::Escape);
    scene.Frame();
    EXPECT_EQ(handler->pauses, 2);
    // 30 units from the left edge and 20 below the top, on the Resume button, whose data gives no
    // size and leaves it at the default.
    scene.Pointer(Kind::Down, 7, {30, 700});
    scene.Pointer(Kind::Up, 7, {30, 700});
    scene.Frame();
    EXPECT_EQ(canvasHandler->pauses, 1) << "a call without a target goes up to the canvas that takes it";
    // The call climbs from the button through its parents; "/Handlers" is not one of them, so its
    // count stays.
    EXPECT_EQ(handler->pauses, 2);

    auto* slider = scene.runtime.Find("/GameUI/Battery")->GetComponent<UI::Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 25) << "a value beyond the data's range is clamped";
    // 25 of 25 is a full slider, so the fill's right anchor is at 1.
    EXPECT_EQ(slider->fillRect->anchorMax, glm::vec2(1, 1));
}

}  // namespace
}  // namespace Engine

/*
 * Checks when the HUD and a panel tied to the run appear and leave, with the real scene played
 * headless. One test drives a single scene through a chain of menu, run and death-camera steps and
 * compares canvas alpha, dashboard offset and panel activity after each. The other builds a
 * delayed panel by hand and counts frames, 60 to the second, up to its exit while the game is
 * paused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/hud/AnimatorDelay.h"
#include "ui/hud/GameUIVisible2.h"

namespace Kestrane::Testing {
namespace {

/// The HUD's visibility through the run's states: the real scene's sliding group and a panel
/// under a GameUIVisible2 made beside it.
class HudVisibilityTest : public HudFixture {
protected:
    float HudAlpha() { return Ui("Hud").GetComponent<Engine::UI::CanvasGroup>()->alpha; }
    float DashboardOffset() { return Ui("Hud/Dashboard").transform().LocalPosition().y; }
    // Reads the panel's own active flag, so a test must have set `panel` before, as it starts out
    // null.
    bool PanelShown() { return panel->ActiveSelf(); }
    void Camera(const std::string& target) { Send<Messages::CameraMessage>(target); }

    Engine::GameObject* panel = nullptr;
};

TEST_F(HudVisibilityTest, TheHudShowsDuringTheRunOnlyAndTheAudioCueHidesNothing) {
    ASSERT_TRUE(driver->PlayUntil(GameManager::GameStates::MainMenu, 60 * 60));
    Engine::Runtime& runtime = session->Runtime();
    Engine::GameObject* owner = runtime.CreateGameObject("RunPanels");
    panel = runtime.CreateGameObject("Panel");
    panel->transform().SetParent(&owner->transform(), false);
    // The component sits on the parent, so hiding the child does not switch off the object that
    // has to show it again.
    owner->AddComponent<UI::GameUIVisible2>()->ChildPanel = Engine::Ref<Engine::GameObject>(panel);
    Frames(2);
    EXPECT_FALSE(PanelShown()) << "hidden in the menu";
    EXPECT_EQ(HudAlpha(), 0) << "the HUD is out of sight in the menu";
    EXPECT_FALSE(Ui("Hud/Dashboard").ActiveSelf());

    struct Step {
        const char* what;
        std::function<void()> act;
        float alpha;
        float dashboardOffset;
        bool panelShown;
    };
    // The steps build on one another and their order matters: the second death camera proves
    // something only after GamestartMessage has brought the HUD back.
    const std::vector<Step> steps = {
        {"the run starts", [&] { Begin(); }, 1, 0, true},
        {"the camera's audio cue", [&] { Camera(std::string(Common::CAMERA_AUDIO)); }, 1, 0, true},
        {"the death camera", [&] { Camera("deadplayer"); }, 0, -200, false},
        {"the next run", [&] { Send<Messages::GamestartMessage>(0); }, 1, 0, true},
        {"the next death camera", [&] { Camera("deadplayer"); }, 0, -200, false},
    };
    for (const Step& step : steps) {
        step.act();
        Frames(40);  // the slide is over
        EXPECT_NEAR(HudAlpha(), step.alpha, 0.01f) << step.what;
        EXPECT_NEAR(DashboardOffset(), step.dashboardOffset, 0.5f) << step.what;
        EXPECT_EQ(PanelShown(), step.panelShown) << step.what;
    }
}

TEST_F(HudVisibilityTest, ADelayedPanelLeavesOnRealTimeAlsoWhilePaused) {
    Begin();
    Send<Messages::ButtonEventMessage>(Common::ButtonType::Pause);
    ASSERT_EQ(Manager().GameState(), GameManager::GameStates::Pause);
    Engine::GameObject* hint = session->Runtime().CreateGameObject("Hint");
    hint->SetActive(false);  // set up first: the animator enters its first state when it comes into play
    hint->AddComponent<Engine::UI::CanvasGroup>();
    auto* animator = hint->AddComponent<Engine::Animator>();
    animator->states = {{"Panel Animate In", "PanelOpen"}, {AnimatorDelay::ExitState, "Panel Animate Out"}};
    // Game time stands still in a pause, so the animator has to advance on unscaled time for its
    // clips to play at all here.
    animator->updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    auto* delay = hint->AddComponent<AnimatorDelay>();
    delay->Delay = 0.5f;
    hint->SetActive(true);
    Frames(1);
    EXPECT_EQ(delay->DefaultAnimationHash(), Engine::Animator::StringToHash("Base Layer.Panel Animate In"));
    // One frame has already run since the activation, which makes 28 frames or 28/60 = 0.47 s,
    // just short of the 0.5 s delay. The four frames after the check make 32/60 = 0.53 s, just
    // past it.
    Frames(27);
    EXPECT_EQ(animator->CurrentStateName(), "Panel Animate In") << "0.47 s";
    Frames(4);
    EXPECT_EQ(animator->CurrentStateName(), AnimatorDelay::ExitState) << "0.53 s, the game paused";
    Frames(30);
    EXPECT_FALSE(hint->ActiveSelf()) << "the exit clip takes the panel away";
}

}  // namespace
}  // namespace Kestrane::Testing

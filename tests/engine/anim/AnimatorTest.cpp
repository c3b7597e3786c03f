/*
 * Drives an Animator with two states and checks which state is current and what its clip does to
 * the child's x. The fixture sets the states while the object is inactive; activating it enters
 * the first one. From there Play, the end of a clip or a change of update mode alters what the
 * following frames show.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "AnimTestScene.h"

namespace Engine {
namespace {

using Testing::AnimTestScene;

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        AnimationClip idle = scene.MoveAndFade("Idle", ClipWrapMode::Loop);
        AnimationClip flash = scene.MoveAndFade("Flash", ClipWrapMode::Once);
        // Flash moves x from 100 to 200 and Idle from 0 to 10, so the position alone tells which
        // clip is driving.
        flash.curves[0].curve = AnimationCurve::Linear(0, 100, 1, 200);
        flash.events = {AnimTestScene::Event(1, "Finished")};
        scene.system.Clips().Add(idle);
        scene.system.Clips().Add(flash);
        GameObject* holder = scene.panel;
        holder->SetActive(false);
        animator = holder->AddComponent<Animator>();
        // The values are the state's name, its clip, its speed and the state to go to at the end.
        // Idle loops and names no next state.
        animator->states = {{"Idle", "Idle", 1, ""}, {"Car Part Flasher", "Flash", 2, "Idle"}};
        holder->SetActive(true);
    }
    AnimTestScene scene;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EntersTheDefaultStateThenPlaysStatesAndFollowsNext) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(animator->CurrentStateFullPathHash(), Animator::StringToHash("Base Layer.Idle"));
    scene.Frames(3, 0.25f);
    EXPECT_NEAR(scene.BodyX(), 5, 1e-3f);

    ASSERT_TRUE(animator->Play("Car Part Flasher"));
    scene.runtime.Frame(0.25f);
    EXPECT_NEAR(scene.BodyX(), 100, 1e-3f) << "a state starts at the start of its clip";
    scene.runtime.Frame(0.25f);
    // One frame of 0.25 s at speed 2 is 0.5 s of clip, halfway from 100 to 200.
    EXPECT_NEAR(scene.BodyX(), 150, 1e-3f) << "the state's speed of 2";
    scene.Frames(2, 0.25f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "a finished Once clip moves on to its next state";
    EXPECT_EQ(*scene.receiver->calls, (std::vector<std::string>{"Finished@100"}));
    EXPECT_FALSE(animator->Play("Nowhere"));
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, UnscaledTimeAnimatesDuringAPauseAndADisabledAnimatorHolds) {
    scene.runtime.Frame(0.25f);
    scene.runtime.Time().SetTimeScale(0);
    scene.Frames(2, 0.25f);
    EXPECT_NEAR(scene.BodyX(), 0, 1e-3f) << "game time stands still";
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    // Two real frames of 0.25 s add 0.5 s although the time scale is still 0.
    scene.Frames(2, 0.25f);
    EXPECT_NEAR(scene.BodyX(), 5, 1e-3f);
    animator->SetEnabled(false);
    scene.Frames(2, 0.25f);
    EXPECT_NEAR(scene.BodyX(), 5, 1e-3f);
}

}  // namespace
}  // namespace Engine

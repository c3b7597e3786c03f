/*
 * Plays clips through the Animation component and checks the poses, the playing flag and the
 * events that come out. A test adds clips to the scene's library, names them on the component,
 * calls Play or activates the object, then steps the runtime by fixed frame times. Curves show up
 * in the child's x and the receiver's alpha, and events in the receiver's log of calls. The frame
 * after Play shows time 0 whatever its length, so n frames move a clip on by n - 1 steps.
 */
#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

#include "AnimTestScene.h"

namespace Engine {
namespace {

using Testing::AnimTestScene;

TEST(AnimationTest, ClipCurvesMoveAChildAndFadeAPropertyThenEndOnTheLastPose) {
    AnimTestScene scene;
    scene.system.Clips().Add(scene.MoveAndFade("Slide", ClipWrapMode::Default));
    auto* animation = scene.panel->AddComponent<Animation>();
    animation->clips = {"Slide"};
    EXPECT_FALSE(animation->IsPlaying());

    ASSERT_TRUE(animation->Play("Slide"));
    scene.runtime.Frame(0.25f);
    EXPECT_NEAR(scene.BodyX(), 0, 1e-4f) << "a clip started this frame shows its first pose";
    scene.runtime.Frame(0.25f);
    EXPECT_NEAR(scene.BodyX(), 2.5f, 1e-4f);
    EXPECT_NEAR(scene.receiver->alpha, 0.75f, 1e-4f);
    EXPECT_NEAR((*animation)["Slide"]->NormalizedTime(), 0.25f, 1e-4f);

    // The clip stands at 0.25 s, so these frames go to 0.5, 0.75 and 1.0 and then past the end.
    scene.Frames(4, 0.25f);
    EXPECT_FALSE(animation->IsPlaying()) << "a Once clip stops at its end";
    EXPECT_NEAR(scene.BodyX(), 10, 1e-4f) << "and keeps its last pose";
    EXPECT_NEAR(scene.receiver->alpha, 0, 1e-4f);
    EXPECT_FALSE(animation->Play("Missing")) << "only its own clips play";
}

TEST(AnimationTest, WrapModesAndSpeed) {
    struct Case {
        ClipWrapMode mode;
        float speed;
        int frames;  // of 0.25 s, after the first (start pose) frame
        // Time is frames * 0.25 * speed and x is ten times the wrapped time. Loop after 5 frames:
        // 1.25 s wraps to 0.25, so x is 2.5. PingPong at 1.25 s runs back to 0.75, so x is 7.5.
        // Loop at speed 2 after 3 frames: 1.5 s wraps to 0.5, so x is 5.
        float x;
        // ClampForever holds the last pose like Once but still counts as playing. At speed 0 a
        // Once clip stays at its start, so it does not end either.
        bool playing;
    } cases[] = {
        {ClipWrapMode::Once, 1, 6, 10, false},      {ClipWrapMode::Loop, 1, 5, 2.5f, true},
        {ClipWrapMode::PingPong, 1, 5, 7.5f, true}, {ClipWrapMode::ClampForever, 1, 6, 10, true},
        {ClipWrapMode::Loop, 2, 3, 5, true},        {ClipWrapMode::Once, 0, 8, 0, true},
    };
    for (const Case& c : cases) {
        AnimTestScene scene;
        scene.system.Clips().Add(scene.MoveAndFade("Slide", c.mode));
        auto* animation = scene.panel->AddComponent<Animation>();
        animation->clip = "Slide";
        animation->playAutomatically = false;
        ASSERT_TRUE(animation->Play());
        // Set after Play but before the first frame, so the whole run goes at this speed.
        animation->State("Slide")->speed = c.speed;
        scene.Frames(1 + c.frames, 0.25f);
        EXPECT_NEAR(scene.BodyX(), c.x, 1e-3f) << static_cast<int>(c.mode) << " speed " << c.speed;
        EXPECT_EQ(animation->IsPlaying(), c.playing) << static_cast<int>(c.mode);
    }
}

TEST(AnimationTest, EventsFireOnceEachInOrderAlsoWhenAFrameSkipsPastThem) {
    AnimTestScene scene;
    AnimationClip clip = scene.MoveAndFade("Banner", ClipWrapMode::Once);
    // Listed out of time order on purpose: the firing order must come from the times, not from the
    // list.
    clip.events = {AnimTestScene::Event(1, "Finished"), AnimTestScene::Event(0, "Hit"),
                   AnimTestScene::Event(0.3f, "Hit"), AnimTestScene::Event(0.4f, "Hit")};
    scene.system.Clips().Add(clip);
    auto* animation = scene.panel->AddComponent<Animation>();
    animation->clip = "Banner";
    ASSERT_TRUE(animation->Play());

    // The time stays at 0 in this frame, so the event at exactly 0 has to count as reached.
    scene.runtime.Frame(0.1f);
    EXPECT_EQ(*scene.receiver->calls, (std::vector<std::string>{"Hit@0"}));
    scene.runtime.Frame(0.5f);  // jumps over 0.3 and 0.4
    // The time would be 2.5 s in a clip of 1 s: the event on the very end must still fire, and the
    // idle frames after it must not fire it again.
    scene.runtime.Frame(2.0f);  // far past the end
    scene.Frames(3, 0.5f);
    EXPECT_EQ(*scene.receiver->calls,
              (std::vector<std::string>{"Hit@0", "Hit@30", "Hit@40", "Finished@100"}));
}

TEST(AnimationTest, LoopingEventsFireEveryPassAndAnEventCanStopTheRest) {
    AnimTestScene scene;
    AnimationClip clip = scene.MoveAndFade("Blink", ClipWrapMode::Loop);
    clip.events = {AnimTestScene::Event(0.5f, "Hit")};
    scene.system.Clips().Add(clip);
    auto* animation = scene.panel->AddComponent<Animation>();
    animation->clip = "Blink";
    ASSERT_TRUE(animation->Play());
    scene.runtime.Frame(0.1f);
    scene.runtime.Frame(2.6f);  // 0 -> 2.6 s: passes 0.5, 1.5 and 2.5
    EXPECT_EQ(scene.receiver->calls->size(), 3u);

    // An event that stops its own clip: the later events of that frame do not fire.
    AnimationClip stopping = scene.MoveAndFade("Stopping", ClipWrapMode::Once);
    stopping.events = {AnimTestScene::Event(0.2f, "Stop"), AnimTestScene::Event(0.4f, "Hit")};
    scene.system.Clips().Add(stopping);
    // This handler takes just the receiver, while Hit and Finished also take the event; Register
    // accepts both forms.
    scene.system.Operations().Register<Testing::EventReceiver>(
        "Stop", [animation](Testing::EventReceiver&) { animation->Stop(); });
    animation->clips = {"Stopping"};
    // Drops the three Hit entries of the looping clip, so the empty log at the end speaks for the
    // second clip alone.
    scene.receiver->calls->clear();
    animation->Stop();
    ASSERT_TRUE(animation->Play("Stopping")) << "clips added to the list after the first play are known too";
    scene.runtime.Frame(0.1f);
    // Goes from 0 to 0.5 s and so passes both events in one frame. Stop runs at 0.2 in the middle
    // of that pass, and the Hit at 0.4 has to be dropped.
    scene.runtime.Frame(0.5f);
    scene.runtime.Frame(0.5f);
    EXPECT_TRUE(scene.receiver->calls->empty()) << "0.4 s is never reached";
    EXPECT_FALSE(animation->IsPlaying());
}

TEST(AnimationTest, PlaysAutomaticallyWhenItComesIntoPlayAndEventsReachBaseClassOperations) {
    AnimTestScene scene;
    AnimationClip clip = scene.MoveAndFade("Intro", ClipWrapMode::Once);
    clip.events = {AnimTestScene::Event(1, "OnAnimationFinished")};
    scene.system.Clips().Add(clip);
    // The operation is registered for the base class; the derived component receives it.
    struct Derived : Testing::EventReceiver {};
    scene.system.Operations().Register<Testing::EventReceiver>(
        "OnAnimationFinished", [](Testing::EventReceiver& receiver) { receiver.Note("finished"); });
    GameObject* holder = scene.runtime.CreateGameObject("Holder");
    // Kept inactive while the components are added, so the clip is named before the object comes
    // into play. Holder has no child "Body" either: the position curve finds no target, and the
    // clip must still run to its event.
    holder->SetActive(false);
    auto* derived = holder->AddComponent<Derived>();
    auto* animation = holder->AddComponent<Animation>();
    animation->clip = "Intro";
    EXPECT_FALSE(animation->IsPlaying());
    holder->SetActive(true);
    EXPECT_TRUE(animation->IsPlaying());
    // The frames stand at 0, 0.6 and 1.2 s, so the event at 1 s falls in the third.
    scene.Frames(3, 0.6f);
    EXPECT_EQ(*derived->calls, (std::vector<std::string>{"finished"}));
}

TEST(AnimationTest, AnEventMayDestroyTheObjectAtOnce) {
    AnimTestScene scene;
    AnimationClip clip = scene.MoveAndFade("Vanish", ClipWrapMode::Once);
    clip.events = {AnimTestScene::Event(0.2f, "Destroy"), AnimTestScene::Event(0.3f, "Hit")};
    scene.system.Clips().Add(clip);
    // The receiver dies with the panel, so the test keeps its own share of the log. After the
    // event, scene.receiver and scene.panel point to destroyed objects and must not be used.
    auto calls = scene.receiver->calls;
    scene.system.Operations().Register<Testing::EventReceiver>(
        "Destroy", [&scene](Testing::EventReceiver& receiver) {
            // Noted first, because the receiver is gone once the next line returns.
            receiver.Note("Destroy");
            // The Animation whose event is being handled sits on this same object, so it is
            // destroyed in the middle of its own update. The Hit at 0.3, passed in the same frame,
            // must not fire afterwards.
            scene.runtime.DestroyImmediate(&receiver.gameObject());
        });
    auto* animation = scene.panel->AddComponent<Animation>();
    animation->clip = "Vanish";
    ASSERT_TRUE(animation->Play());
    scene.runtime.Frame(0.1f);
    scene.runtime.Frame(0.5f);
    scene.runtime.Frame(0.5f);
    EXPECT_EQ(*calls, (std::vector<std::string>{"Destroy"}));
    EXPECT_EQ(scene.runtime.Find("/Panel"), nullptr);
}

}  // namespace
}  // namespace Engine

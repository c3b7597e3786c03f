/*
 * Drives a Runtime frame by frame and checks when components are called, when physics steps run,
 * when objects are destroyed, how they are found and what a scene load keeps. Recorder components
 * write their call moments to one shared log, which the tests clear between phases so that each
 * expectation covers only what came after. Destruction and LoadScene are requests carried out at
 * the end of a frame, so several tests look both before and after the next Frame call.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "Recorder.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

using ::testing::Contains;
using Testing::EarlyRecorder;
using ::testing::ElementsAre;
using Testing::Recorder;
using ::testing::StartsWith;

constexpr float Frame60 = 1.0f / 60.0f;

class FrameLoopTest : public ::testing::Test {
protected:
    // Registration carries the execution order, so it comes before a test adds its components.
    FrameLoopTest() { Testing::RegisterTestComponents(runtime); }
    // The recorder joins the shared log only after AddComponent, so an immediate Awake and
    // OnEnable go to its own private log. Clearing the shared log also drops what earlier
    // recorders wrote, so make every recorder before the calls to be checked.
    Recorder* Make(const std::string& label, GameObject* object = nullptr) {
        if (!object) object = runtime.CreateGameObject(label);
        auto* recorder = static_cast<Recorder*>(object->AddComponent(std::make_shared<Recorder>()));
        recorder->Label = label;
        recorder->Log = log;
        log->clear();
        return recorder;
    }
    Runtime runtime;
    // Recorders share ownership of this vector, so it outlives the fixture's own pointer, which is
    // destroyed before runtime.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

TEST_F(FrameLoopTest, CallMomentsComeInFrameOrder) {
    Recorder* r = Make("a");
    runtime.Time().SetFixedDeltaTime(Frame60);  // one physics step per frame
    runtime.Frame(Frame60);
    EXPECT_THAT(*log, ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
    log->clear();
    // Destroy only marks the object: it still gets a full round of updates in the next frame, and
    // OnDisable and OnDestroy come last.
    runtime.Destroy(&r->gameObject());
    runtime.Frame(Frame60);
    EXPECT_THAT(*log, ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(FrameLoopTest, AddingToALiveObjectWakesAtOnceAndInactiveObjectsWaitForActivation) {
    GameObject* object = runtime.CreateGameObject("o");
    Make("a", object);
    // Make() cleared the log after AddComponent; add another to see the immediate calls.
    auto* second = static_cast<Recorder*>(object->AddComponent(std::make_shared<Recorder>()));
    EXPECT_EQ(second->Log->size(), 2u);  // its own log: Awake and OnEnable ran at once

    GameObject* sleeping = runtime.CreateGameObject("s");
    // The object is switched off before it gets its component, so even Awake is held back until
    // the first activation.
    sleeping->SetActive(false);
    Make("b", sleeping);
    runtime.Frame(Frame60);
    EXPECT_THAT(*log, Not(Contains(StartsWith("b.")))) << "an inactive object gets no call moments";
    log->clear();
    sleeping->SetActive(true);
    // Start is not among the immediate calls; it waits for a frame.
    EXPECT_THAT(*log, ElementsAre("b.Awake", "b.OnEnable"));
    log->clear();
    sleeping->SetActive(false);
    EXPECT_THAT(*log, ElementsAre("b.OnDisable"));
}

// The late object is created first, so creation order alone would put it first. The order of -100
// given at registration wins, and it applies within each moment: both Start calls come before
// either Update.
TEST_F(FrameLoopTest, ExecutionOrderPutsEarlyTypesFirst) {
    Make("late");
    GameObject* early = runtime.CreateGameObject("early");
    auto* first = static_cast<Recorder*>(early->AddComponent(std::make_shared<EarlyRecorder>()));
    // Make creates plain Recorders only, so label and log are set by hand here.
    first->Label = "early";
    first->Log = log;
    log->clear();
    // A frame of 1/60 s does not fill a step of 1 s, so no FixedUpdate enters the expected list.
    runtime.Time().SetFixedDeltaTime(1.0f);  // no physics step in this frame
    runtime.Frame(Frame60);
    EXPECT_THAT(*log, ElementsAre("early.Start", "late.Start", "early.Update", "late.Update",
                                  "early.LateUpdate", "late.LateUpdate"));
}

TEST_F(FrameLoopTest, PhysicsStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    Make("a");
    auto steps = [&] { return std::count(log->begin(), log->end(), "a.FixedUpdate"); };
    for (int frame = 0; frame < 60; ++frame) runtime.Frame(Frame60);
    EXPECT_EQ(steps(), 50) << "one second of 0.02 s steps";
    log->clear();
    // At scale 0 game time gains nothing, so no step falls due. Real time still counts both runs
    // of 60 frames and reaches 2 s, while game time stays at 1 s.
    runtime.Time().SetTimeScale(0);
    for (int frame = 0; frame < 60; ++frame) runtime.Frame(Frame60);
    EXPECT_EQ(steps(), 0);
    EXPECT_NEAR(runtime.Time().RealtimeSinceStartup(), 2.0f, 1e-4f);
    EXPECT_NEAR(runtime.Time().time(), 1.0f, 1e-4f);
    // Slow motion as the game sets it: half the time, half the step, the same steps per frame.
    log->clear();
    runtime.Time().SetTimeScale(0.5f);
    // One real second is now 0.5 s of game time, and 0.5 / 0.01 gives the same 50 steps. Without
    // the shorter step there would be only 25.
    runtime.Time().SetFixedDeltaTime(0.5f * 0.02f);
    for (int frame = 0; frame < 60; ++frame) runtime.Frame(Frame60);
    EXPECT_EQ(steps(), 50);
}

TEST_F(FrameLoopTest, DestructionWaitsForTheEndOfTheFrameThenReadsAsAbsent) {
    Recorder* r = Make("a");
    // Each Ref turns false once its object is gone, so after the frame the test asks the Refs and
    // no longer follows the raw pointers.
    Ref<GameObject> object(&r->gameObject());
    Ref<Recorder> component(r);
    GameObject* child = runtime.CreateGameObject("child", &r->gameObject().transform());
    Ref<GameObject> childRef(child);

    runtime.Destroy(&r->gameObject());
    EXPECT_TRUE(object) << "still there for the rest of the frame";
    EXPECT_EQ(runtime.Find("a"), &r->gameObject());
    runtime.Frame(Frame60);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(runtime.Find("a"), nullptr);
    EXPECT_EQ(runtime.ObjectCount(), 0u);
}

TEST_F(FrameLoopTest, FindsByRootPathNameAndTag) {
    GameObject* camera = runtime.CreateGameObject("Camera");
    GameObject* holder = runtime.CreateGameObject("Holder");
    GameObject* inner = runtime.CreateGameObject("Camera", &holder->transform());
    inner->SetTag("MainCamera");
    // A leading slash starts at the root, so the root Camera is found although a child has the
    // same name.
    EXPECT_EQ(runtime.Find("/Camera"), camera);
    EXPECT_EQ(runtime.Find("/Holder/Camera"), inner);
    EXPECT_EQ(runtime.Find("Holder/Camera"), inner);
    EXPECT_EQ(runtime.FindWithTag("MainCamera"), inner);
    inner->SetActive(false);
    EXPECT_EQ(runtime.FindWithTag("MainCamera"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(runtime.Find("/Holder/Camera"), nullptr);
}

TEST_F(FrameLoopTest, SceneLoadKeepsOnlyObjectsKeptAlive) {
    int loads = 0;
    // The source builds the named scene and returns whether it knew the name; LoadSceneNow passes
    // a refusal on, as the last check shows.
    runtime.SetSceneSource([&](Runtime& rt, const std::string& name) {
        if (name != "GameScene") return false;
        ++loads;
        rt.CreateGameObject("Fresh");
        return true;
    });
    ASSERT_TRUE(runtime.LoadSceneNow("GameScene"));
    // Music is made after the first load and marked to be kept, so the second load must leave the
    // same object, not a new one of that name.
    GameObject* music = runtime.CreateGameObject("Music");
    runtime.DontDestroyOnLoad(music);
    Ref<GameObject> fresh(runtime.Find("Fresh"));
    runtime.LoadScene("GameScene");
    EXPECT_TRUE(fresh) << "the load waits for the end of the frame";
    runtime.Frame(Frame60);
    EXPECT_FALSE(fresh);
    // The old Fresh is gone, so this one was created by the second run of the source, which the
    // count of 2 confirms.
    EXPECT_NE(runtime.Find("Fresh"), nullptr);
    EXPECT_EQ(runtime.Find("Music"), music);
    EXPECT_EQ(loads, 2);
    EXPECT_FALSE(runtime.LoadSceneNow("Nowhere"));
}

}  // namespace
}  // namespace Engine

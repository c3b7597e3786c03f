/*
 * Checks coroutines that a component starts and the runtime resumes. A routine runs at once to its
 * first wait, then goes on during later Frame calls when that wait is over. The tests count frames
 * of 1/60 s to place each resume, and check what ends a routine: its own end, StopCoroutine, an
 * exception, or its object being deactivated or destroyed. Routines write to logs and counters by
 * reference, so those must outlive the routine's last resume.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "Recorder.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
constexpr float Frame60 = 1.0f / 60.0f;

class Host : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    Runtime runtime;
    // This initializer uses runtime, so runtime must stay declared above it.
    Host* host = runtime.CreateGameObject("host")->AddComponent<Host>();
    std::vector<std::string> log;

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) runtime.Frame(Frame60);
    }
};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await NextFrame{};
    log.push_back("next");
    co_await WaitForSeconds{0.5};
    log.push_back("half");
}

TEST_F(RoutineTest, StartRunsToTheFirstWaitAtOnce) {
    RoutineHandle handle = host->StartCoroutine(Steps(log));
    EXPECT_THAT(log, ElementsAre("start"));
    EXPECT_TRUE(handle.IsRunning());
    Frames(1);
    EXPECT_THAT(log, ElementsAre("start", "next"));
    // The half second starts counting when the first frame resumes the routine. 29 more frames
    // make 0.483 s, and the 30th reaches 0.5 s.
    Frames(29);
    EXPECT_EQ(log.size(), 2u) << "0.483 s of 0.5 s";
    Frames(1);
    EXPECT_THAT(log, ElementsAre("start", "next", "half"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(runtime.Routines().Count(), 0u);
}

Routine Wait(double seconds, bool realtime, bool& done) {
    if (realtime)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await WaitForSeconds{seconds};
    done = true;
}

TEST_F(RoutineTest, GameTimeWaitsHoldDuringThePauseRealTimeWaitsDoNot) {
    bool gameDone = false;
    bool realDone = false;
    host->StartCoroutine(Wait(0.1, false, gameDone));
    host->StartCoroutine(Wait(0.1, true, realDone));
    runtime.Time().SetTimeScale(0);
    // 120 frames are 2 s of real time but no game time, so only the real-time wait ends.
    Frames(120);
    EXPECT_FALSE(gameDone);
    EXPECT_TRUE(realDone);
    runtime.Time().SetTimeScale(1);
    // Seven frames give about 0.117 s, just past the 0.1 s wait; six would land right on the
    // limit.
    Frames(7);
    EXPECT_TRUE(gameDone);
}

Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheObjectStopsItsRoutines) {
    int ticks = 0;
    RoutineHandle handle = host->StartCoroutine(Forever(ticks));
    Frames(3);
    // One tick comes from the start itself and one from each of the three frames.
    EXPECT_EQ(ticks, 4);
    host->gameObject().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    host->gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(ticks, 4) << "a stopped routine does not come back";

    handle = host->StartCoroutine(Forever(ticks));
    runtime.Destroy(&host->gameObject());
    Frames(1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(runtime.Routines().Count(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsRoutinesAndStopCoroutineEndsOne) {
    int ticks = 0;
    RoutineHandle handle = host->StartCoroutine(Forever(ticks));
    // Disabling the component, unlike deactivating its object, leaves the routine running: one
    // tick at the start and two in the frames.
    host->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(ticks, 3);
    host->StopCoroutine(handle);
    Frames(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(handle.IsRunning());
}

// Routines' frames and states come from a pool: the memory of one that ended serves the next, and
// the old handle must still speak only of its own routine.
TEST_F(RoutineTest, AnEndedRoutinesHandleNeverSpeaksForOneStartedLater) {
    RoutineHandle first = host->StartCoroutine(Steps(log));
    // The routine needs 31 frames, one for NextFrame and 30 for the half second, so 40 surely end
    // it.
    Frames(40);
    ASSERT_FALSE(first.IsRunning());
    for (int round = 0; round < 3; ++round) {
        int ticks = 0;
        RoutineHandle later = host->StartCoroutine(Forever(ticks));
        EXPECT_FALSE(first.IsRunning());
        // Stopping through the ended handle must do nothing, even if the later routine now uses
        // the same memory.
        host->StopCoroutine(first);
        Frames(1);
        EXPECT_TRUE(later.IsRunning()) << "stopping an ended routine's handle stopped a later one";
        EXPECT_EQ(ticks, 2);
        // The routine refers to ticks, which lives for one round only, so it must be stopped
        // before the round ends.
        host->StopCoroutine(later);
        Frames(1);
        // The handle just ended becomes the stale one for the next round.
        first = later;
    }
}

TEST_F(RoutineTest, InactiveObjectsCannotStartRoutines) {
    int ticks = 0;
    host->gameObject().SetActive(false);
    EXPECT_FALSE(host->StartCoroutine(Forever(ticks)).IsRunning());
    // The body never ran, so calling a routine function only creates it; StartCoroutine is what
    // makes it run.
    EXPECT_EQ(ticks, 0);
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child start");
    co_await WaitForSeconds{0.1};
    log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    // The child starts within this await, and the parent goes on only after the child's 0.1 s wait
    // is over.
    co_await Child(log);
    log.push_back("parent end");
}

Routine Moments(std::vector<std::string>& log, bool& flag) {
    co_await WaitForFixedUpdate{};
    log.push_back("fixed");
    co_await WaitForEndOfFrame{};
    log.push_back("end of frame");
    // The condition reads flag through a reference, so it sees the change the test makes between
    // frames.
    co_await WaitUntil{[&flag] { return flag; }};
    log.push_back("until");
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForItsEnd) {
    host->StartCoroutine(Parent(log));
    EXPECT_THAT(log, ElementsAre("parent start", "child start"));
    Frames(10);
    EXPECT_THAT(log, ElementsAre("parent start", "child start", "child end", "parent end"));
}

TEST_F(RoutineTest, FixedStepEndOfFrameAndConditionWaits) {
    bool flag = false;
    host->StartCoroutine(Moments(log, flag));
    // A step as long as the frame puts a physics step into the first frame, so the fixed and
    // end-of-frame waits both finish there. With a longer step the first wait could last past it.
    runtime.Time().SetFixedDeltaTime(Frame60);
    Frames(1);
    EXPECT_THAT(log, ElementsAre("fixed", "end of frame"));
    Frames(3);
    EXPECT_EQ(log.size(), 2u);
    flag = true;
    Frames(1);
    EXPECT_THAT(log, ElementsAre("fixed", "end of frame", "until"));
}

Routine Throws() {
    // Waiting first makes the exception come out during a frame and not inside StartCoroutine.
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AnErrorInARoutineEndsOnlyThatRoutine) {
    int ticks = 0;
    RoutineHandle failing = host->StartCoroutine(Throws());
    RoutineHandle healthy = host->StartCoroutine(Forever(ticks));
    // The first frame raises the error. Frame must not let it out, and the healthy routine still
    // ticks in both frames: 1 + 2 = 3.
    Frames(2);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(healthy.IsRunning());
    EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace Engine

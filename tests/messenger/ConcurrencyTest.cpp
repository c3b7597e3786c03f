/*
 * Checks how the hub behaves when a second thread is involved. One group parks a thread inside a
 * filter so that it keeps the hub's lock while calls from the test thread run into a short
 * timeout. The other follows PublishAsync to its worker thread and back through the completion
 * callback. Promises and futures put the threads in order, so results written by a worker are read
 * after the matching future is ready or the thread is joined.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "messenger/GameMessengerHub.h"
#include "tests/messenger/HubFixture.h"
#include "tests/messenger/TestMessages.h"

namespace MessengerTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

constexpr auto kPatience = 10s;  // how long a test waits for a worker before it gives up

class LockTimeoutTest : public HubFixture {
protected:
    // The base constructor gave its reporter to the hub that is replaced here, so the new hub
    // needs its own.
    LockTimeoutTest() {
        hub = std::make_shared<QuickTimeoutHub>(20);
        hub->SetNonFatalReporter(
            [this](const std::exception& error) { reported.emplace_back(error.what()); });
    }
    // A test that stops at a failed assertion leaves the holder blocked, and destroying a joinable
    // std::thread ends the process. After a normal Release the thread is no longer joinable, so
    // the promise is not set twice, which would throw.
    ~LockTimeoutTest() override {
        if (holder.joinable()) Release();
    }

    /// Makes another thread hold the hub's lock: its publish stops inside a filter, which runs
    /// under the lock, until Release.
    void HoldLockOnAnotherThread() {
        hub->Subscribe<TextMessage>(RecordText("T"), [this](const TextMessage&) {
            entered.set_value();
            release.get_future().wait();
            // Rejecting the message keeps "Thold" out of the log, which the test expects to be
            // empty.
            return false;
        });
        holder = std::thread([this] { hub->Publish(Text("hold")); });
        ASSERT_EQ(entered.get_future().wait_for(kPatience), std::future_status::ready);
    }
    void Release() {
        release.set_value();
        holder.join();
    }

    std::promise<void> entered;
    std::promise<void> release;
    std::thread holder;
};

TEST_F(LockTimeoutTest, WhileAnotherThreadHoldsTheLockNothingChangesAndNothingIsReported) {
    const auto token = hub->Subscribe<NumberMessage>(Record("A"));
    HoldLockOnAnotherThread();

    // Each of these three calls waits up to 20 ms for the lock and then gives up; Subscribe shows
    // it by returning null.
    EXPECT_EQ(hub->Subscribe<NumberMessage>(Record("B")), nullptr);
    hub->Publish(Number(1));
    hub->Unsubscribe(token);
    Release();

    EXPECT_THAT(log, IsEmpty());
    EXPECT_THAT(reported, IsEmpty());
    // The two are A, which Unsubscribe could not remove, and the text subscription that held the
    // lock. B was not added.
    EXPECT_EQ(hub->SubscriptionCount(), 2u);
    // The operations that timed out did not release a lock they never had: the hub still works.
    hub->Publish(Number(2));
    EXPECT_THAT(log, ElementsAre("A2"));
}

class PublishAsyncTest : public HubFixture {};

TEST_F(PublishAsyncTest, DeliversOnAWorkerThreadThenCallsTheCallback) {
    std::thread::id deliveredOn;
    std::atomic<bool> delivered = false;
    hub->Subscribe<NumberMessage>([&](const NumberMessage&) {
        deliveredOn = std::this_thread::get_id();
        delivered = true;
    });
    std::promise<bool> done;

    // The callback passes on the flag as it finds it, so true proves that delivery came first.
    hub->PublishAsync(Number(1), [&] { done.set_value(delivered); });

    auto finished = done.get_future();
    ASSERT_EQ(finished.wait_for(kPatience), std::future_status::ready);
    EXPECT_TRUE(finished.get());
    EXPECT_NE(deliveredOn, std::this_thread::get_id());
}

TEST_F(PublishAsyncTest, TheJobKeepsTheHubAliveAfterThePublisherLetsGo) {
    std::promise<int> received;
    hub->Subscribe<NumberMessage>([&](const NumberMessage& message) { received.set_value(message.Content); });
    const std::weak_ptr<GameMessenger::GameMessengerHub> observer = hub;
    auto release = std::make_shared<std::promise<void>>();
    // The worker cannot start its publish before the hub is gone from here.
    hub->Subscribe<NumberMessage>([](const NumberMessage&) {},
                                  [gate = release->get_future().share()](const NumberMessage&) {
                                      gate.wait();
                                      return true;
                                  });

    hub->PublishAsync(Number(9));
    hub.reset();
    release->set_value();

    auto value = received.get_future();
    ASSERT_EQ(value.wait_for(kPatience), std::future_status::ready);
    EXPECT_EQ(value.get(), 9);
    // The handler sets its value while the worker is still inside Publish, so the hub may live a
    // little longer. Polling gives the job time to drop its reference.
    for (auto waited = 0ms; !observer.expired() && waited < kPatience; waited += 1ms)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(observer.expired());
}

TEST_F(PublishAsyncTest, AnErrorOnTheWorkerIsReportedAndTheCallbackStillRuns) {
    hub->Subscribe<NumberMessage>(Record("A"),
                                  [](const NumberMessage&) -> bool { throw std::logic_error("bad"); });
    std::promise<void> done;

    hub->PublishAsync(Number(1), [&] { done.set_value(); });

    ASSERT_EQ(done.get_future().wait_for(kPatience), std::future_status::ready);
    EXPECT_THAT(reported, ElementsAre("bad"));
    EXPECT_THAT(log, IsEmpty());
}

}  // namespace
}  // namespace MessengerTest

/*
 * Checks who receives a message, and in what order, when the set of subscriptions changes around
 * or during a publish. Handlers append a tag and the message's content to the fixture's log, and
 * the tests compare the whole log, so a missing, extra or misplaced delivery fails. The rule that
 * runs through them is that a publish serves the subscriptions that existed when it began, in the
 * order they were made, and later changes count from the next publish. The last test leaves the
 * fixture aside and uses a hub and an atomic counter shared by several threads.
 */
#include "messenger/SubscriptionIndex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "messenger/GameMessengerHub.h"
#include "tests/messenger/HubFixture.h"
#include "tests/messenger/TestMessages.h"

// The hub's delivery rules where its index has to get them right: changes made while a delivery
// holds a list, lists built before a class gained subscribers, and several threads at once.
namespace MessengerTest {
namespace {

using ::testing::ElementsAre;
using Token = std::shared_ptr<GameMessenger::GameMessageSubscriptionToken>;

using IndexedDeliveryTest = HubFixture;

// Publishing 1 logs A1, then A adds C and publishes 2 from inside its own delivery, which logs A2,
// B2 and C2 before the outer publish goes on to B1. By the time 3 is published, C is an ordinary
// third subscriber.
TEST_F(IndexedDeliveryTest, APublishOfTheSameClassInsideAHandlerSeesTheSubscriptionsMadeBeforeIt) {
    hub->Subscribe<NumberMessage>([this](const NumberMessage& message) {
        log.push_back("A" + std::to_string(message.Content));
        // Only content 1 goes further. Otherwise the inner publish of 2 would enter the same
        // branch and recurse without end.
        if (message.Content != 1) return;
        hub->Subscribe<NumberMessage>(Record("C"));
        hub->Publish(Number(2));
    });
    hub->Subscribe<NumberMessage>(Record("B"));

    hub->Publish(Number(1));
    hub->Publish(Number(3));

    // The inner publish reaches C, made before it began; the outer one goes on without C.
    EXPECT_THAT(log, ElementsAre("A1", "A2", "B2", "C2", "B1", "A3", "B3", "C3"));
}

// A has already received 1 when B removes it, and B is removing itself while it runs. C must still
// get its turn, so removal may not disturb the walk through the subscribers that are left.
TEST_F(IndexedDeliveryTest, UnsubscribingItselfAndAnEarlierSubscriberDuringAPublishEndsThemFromTheNext) {
    Token first = hub->Subscribe<NumberMessage>(Record("A"));
    Token self;
    // `self` is declared before this call and captured by reference because the token exists only
    // once Subscribe has returned. The handler reads it later, during the publish.
    self = hub->Subscribe<NumberMessage>([this, &first, &self](const NumberMessage& message) {
        log.push_back("B" + std::to_string(message.Content));
        hub->Unsubscribe(first);
        hub->Unsubscribe(self);
    });
    hub->Subscribe<NumberMessage>(Record("C"));

    hub->Publish(Number(1));
    hub->Publish(Number(2));

    EXPECT_THAT(log, ElementsAre("A1", "B1", "C1", "C2"));
    EXPECT_EQ(hub->SubscriptionCount(), 1u);
}

// The first message goes out while only the derived class has a subscriber, so what the hub
// prepared for LoudNumberMessage then knows nothing of `base`. The later subscription and its
// removal must both show in the next derived message.
TEST_F(IndexedDeliveryTest, ASubscriptionToANewBaseClassReachesDerivedMessagesPublishedBefore) {
    hub->Subscribe<LoudNumberMessage>(Record("loud"));
    const auto loud = [this](int value) { hub->Publish(std::make_shared<LoudNumberMessage>(sender, value)); };
    loud(1);

    const Token base = hub->Subscribe<NumberMessage>(Record("base"));
    loud(2);
    // Made after `base`, so it comes after it in the log: delivery follows the order of
    // subscribing across both classes and does not group subscribers by class.
    hub->Subscribe<LoudNumberMessage>(Record("louder"));
    loud(3);
    hub->Unsubscribe(base);
    loud(4);

    EXPECT_THAT(log, ElementsAre("loud1", "loud2", "base2", "loud3", "base3", "louder3", "loud4", "louder4"));
}

// Differs from the nested publish above in that the new subscription is to a class nobody had
// subscribed to, the base of the message being delivered. Message 1 must finish without it, and
// message 2 reaches it last.
TEST_F(IndexedDeliveryTest, ASubscriptionToANewClassMadeDuringAPublishWaitsForTheNextMessage) {
    hub->Subscribe<LoudNumberMessage>([this](const LoudNumberMessage& message) {
        log.push_back("loud" + std::to_string(message.Content));
        if (message.Content == 1) hub->Subscribe<NumberMessage>(Record("base"));
    });
    hub->Subscribe<LoudNumberMessage>(Record("after"));

    hub->Publish(std::make_shared<LoudNumberMessage>(sender, 1));
    hub->Publish(std::make_shared<LoudNumberMessage>(sender, 2));

    EXPECT_THAT(log, ElementsAre("loud1", "after1", "loud2", "after2", "base2"));
}

/// Publishes a text when it goes: a component whose destructor sends a message.
struct PublishesOnDestruction {
    // Runs at the moment the last copy of the callable holding it goes, which is in the middle of
    // the hub's own clean-up, and calls straight back into the hub. The hub therefore has to be
    // ready for a publish whenever it lets go of a callable.
    ~PublishesOnDestruction() { hub->Publish(std::make_shared<TextMessage>(sender, "gone")); }
    std::shared_ptr<GameMessenger::GameMessengerHub> hub;
    std::shared_ptr<int> sender;
};

TEST_F(IndexedDeliveryTest, ARemovedSubscriptionWhoseCallableIsDestroyedMayPublish) {
    hub->Subscribe<TextMessage>(RecordText("T"));
    // Both rounds use the same hub and differ only in where the callable dies: in the Unsubscribe
    // call itself, or at the end of the publish that was still using it.
    for (const bool insideADelivery : {false, true}) {
        SCOPED_TRACE(insideADelivery ? "removed inside a delivery" : "removed outside a delivery");
        log.clear();
        auto guard = std::make_shared<PublishesOnDestruction>();
        guard->hub = hub;
        guard->sender = sender;
        Token removed;
        // Subscribed before the subscription it removes, so it runs first and the removal happens
        // while B is still waiting for the message.
        const Token remover = hub->Subscribe<NumberMessage>([this, &removed](const NumberMessage&) {
            log.emplace_back("remove");
            hub->Unsubscribe(removed);
        });
        removed = hub->Subscribe<NumberMessage>([this, guard](const NumberMessage& message) {
            log.push_back("B" + std::to_string(message.Content));
        });
        // Leaves the callable as the guard's only owner. If the test kept its own copy,
        // unsubscribing would destroy nothing and "Tgone" would be missing from the log. The guard
        // also holds the hub, so this chain of owners is broken only by the removal.
        guard.reset();

        if (insideADelivery) {
            // B is in the message's snapshot, so it still receives it; its callable (and the guard)
            // goes when the publish lets go of the snapshot.
            hub->Publish(Number(1));
            EXPECT_THAT(log, ElementsAre("remove", "B1", "Tgone"));
        } else {
            hub->Unsubscribe(removed);
            EXPECT_THAT(log, ElementsAre("Tgone"));
        }
        // Brings the hub back to the text subscriber alone, which is how the next round expects to
        // find it.
        hub->Unsubscribe(remover);
        EXPECT_EQ(hub->SubscriptionCount(), 1u);
    }
}

TEST_F(IndexedDeliveryTest, APublishOfAClassNobodySubscribedReachesNobodyAndChangesNothing) {
    hub->Subscribe<NumberMessage>(Record("A"));

    // The hub meets a class without subscribers here. The publish must neither fail nor leave
    // anything that disturbs the number delivered next.
    hub->Publish(Text("x"));
    hub->Publish(Number(1));

    EXPECT_THAT(log, ElementsAre("A1"));
    EXPECT_EQ(hub->SubscriptionCount(), 1u);
}

// Four threads publish 2000 messages each while they also subscribe and unsubscribe. Changes made
// by one thread must not make another thread's publish skip the steady subscriber or reach it
// twice.
TEST(IndexedConcurrencyTest, PublishersOnSeveralThreadsEachReachTheSteadySubscriberOnceWhileOthersComeAndGo) {
    const auto hub = std::make_shared<GameMessenger::GameMessengerHub>();
    const auto sender = std::make_shared<int>(0);
    // Atomic because the handler runs on whichever thread publishes, so several threads may
    // increase it at once.
    std::atomic<int> steady = 0;
    hub->Subscribe<NumberMessage>([&steady](const NumberMessage&) { ++steady; });
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;

    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&, thread] {
            for (int round = 0; round < kRounds; ++round) {
                // Subscriptions come and go beside the steady one (the first text one opens a new class).
                Token passing;
                // Even threads churn the published class in every round. Odd threads touch another
                // class in one round of a hundred, 20 times each, so that both kinds of change
                // happen beside the publishes.
                if (thread % 2 == 0) passing = hub->Subscribe<NumberMessage>([](const NumberMessage&) {});
                if (thread % 2 == 1 && round % 100 == 0)
                    passing = hub->Subscribe<TextMessage>([](const TextMessage&) {});
                hub->Publish(std::make_shared<NumberMessage>(sender, round));
                if (passing) hub->Unsubscribe(passing);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    // Exactly 4 × 2000 = 8000: a lower number means a missed delivery, a higher one a repeated
    // delivery.
    EXPECT_EQ(steady, kThreads * kRounds);
    EXPECT_EQ(hub->SubscriptionCount(), 1u);
}

}  // namespace
}  // namespace MessengerTest

/*
 * Sets out the delivery rules of a synchronous Publish. The hub first builds a list of matching
 * subscriptions, running their filters under its lock, and then delivers in subscription order,
 * directly or through a proxy. Changes made by a handler therefore show from the next publish, and
 * an error in a filter stops everything while an error in a handler concerns that handler alone.
 * Most cases subscribe recorders, publish and compare the log, where the order of entries is the
 * order of delivery.
 */
#include "messenger/GameMessengerHub.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/messenger/HubFixture.h"
#include "tests/messenger/TestMessages.h"

namespace MessengerTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using DeliveryTest = HubFixture;

TEST_F(DeliveryTest, SubscribersOfTheClassReceiveInSubscriptionOrderAndOthersDoNot) {
    hub->Subscribe<NumberMessage>(Record("A"));
    hub->Subscribe<TextMessage>(RecordText("T"));
    hub->Subscribe<NumberMessage>(Record("B"));
    hub->Subscribe<NumberMessage>(Record("C"));

    hub->Publish(Number(1));

    EXPECT_THAT(log, ElementsAre("A1", "B1", "C1"));
}

TEST_F(DeliveryTest, TheSameCallableSubscribedTwiceIsCalledTwiceWithTwoTokens) {
    const auto action = Record("A");
    const auto first = hub->Subscribe<NumberMessage>(action);
    const auto second = hub->Subscribe<NumberMessage>(action);

    hub->Publish(Number(7));

    EXPECT_THAT(log, ElementsAre("A7", "A7"));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
}

// Message 1 is loud and reaches both subscribers, message 2 is a plain number and reaches the base
// one, and message 3 is loud again behind a base pointer and reaches both.
TEST_F(DeliveryTest, ADerivedMessageReachesSubscribersOfItsBaseButNotTheOtherWayRound) {
    hub->Subscribe<NumberMessage>(Record("base"));
    hub->Subscribe<LoudNumberMessage>(Record("loud"));

    hub->Publish(std::make_shared<LoudNumberMessage>(sender, 1));
    hub->Publish(Number(2));
    // The run-time class decides, not the static type of the pointer.
    const std::shared_ptr<NumberMessage> loudAsBase = std::make_shared<LoudNumberMessage>(sender, 3);
    hub->Publish(loudAsBase);

    EXPECT_THAT(log, ElementsAre("base1", "loud1", "base2", "base3", "loud3"));
}

TEST_F(DeliveryTest, AMessagePublishedInsideAHandlerIsDeliveredCompletelyBeforeTheOuterGoesOn) {
    hub->Subscribe<NumberMessage>([this](const NumberMessage& message) {
        log.push_back("A" + std::to_string(message.Content));
        // This call returns after T and U have both run, which is why Tx and Ux stand between A1
        // and B1.
        hub->Publish(Text("x"));
    });
    hub->Subscribe<NumberMessage>(Record("B"));
    hub->Subscribe<TextMessage>(RecordText("T"));
    hub->Subscribe<TextMessage>(RecordText("U"));

    hub->Publish(Number(1));

    EXPECT_THAT(log, ElementsAre("A1", "Tx", "Ux", "B1"));
}

TEST_F(DeliveryTest, UnsubscribingALaterSubscriberDuringAPublishTakesEffectFromTheNextPublish) {
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> laterToken;
    // The token is captured by reference because it is assigned after this handler has been
    // subscribed.
    hub->Subscribe<NumberMessage>([this, &laterToken](const NumberMessage& message) {
        log.push_back("A" + std::to_string(message.Content));
        hub->Unsubscribe(laterToken);
    });
    laterToken = hub->Subscribe<NumberMessage>(Record("B"));

    hub->Publish(Number(1));
    // A now unsubscribes a token that is already removed, which has no effect, so A itself remains
    // as the one subscription.
    hub->Publish(Number(2));

    EXPECT_THAT(log, ElementsAre("A1", "B1", "A2"));
    EXPECT_EQ(hub->SubscriptionCount(), 1u);
}

TEST_F(DeliveryTest, ASubscriptionMadeDuringAPublishMissesThatMessageOnly) {
    bool subscribed = false;
    hub->Subscribe<NumberMessage>([this, &subscribed](const NumberMessage& message) {
        log.push_back("A" + std::to_string(message.Content));
        // The flag limits this to one extra subscription; without it each further publish would
        // add another.
        if (!std::exchange(subscribed, true)) hub->Subscribe<NumberMessage>(Record("late"));
    });

    hub->Publish(Number(1));
    hub->Publish(Number(2));

    EXPECT_THAT(log, ElementsAre("A1", "A2", "late2"));
}

// Uses a hub with an error handler, so that both outlets for a handler's exception can be watched
// along with their order.
class SubscriberErrorTest : public HubFixture {
protected:
    SubscriberErrorTest() {
        hub = std::make_shared<GameMessenger::GameMessengerHub>(errorHandler);
        // The suffix is "first" while the error handler has recorded nothing. It tells the order
        // for the first error of a test; any later one would read "late" whatever the order.
        hub->SetNonFatalReporter([this](const std::exception& error) {
            // The reporter hears of the error before the error handler does.
            reported.push_back(error.what() + std::string(errorHandler->errors.empty() ? " first" : " late"));
        });
    }
    // Initialised before the constructor body runs, so it can be passed to the hub there.
    std::shared_ptr<RecordingErrorHandler> errorHandler = std::make_shared<RecordingErrorHandler>();
};

TEST_F(SubscriberErrorTest, AThrowingHandlerIsReportedOnceHandedToTheErrorHandlerAndOthersStillReceive) {
    hub->Subscribe<NumberMessage>(Record("A"));
    hub->Subscribe<NumberMessage>([](const NumberMessage&) { throw std::runtime_error("boom"); });
    hub->Subscribe<NumberMessage>(Record("C"));
    const auto message = Number(1);

    hub->Publish(message);

    EXPECT_THAT(log, ElementsAre("A1", "C1"));
    EXPECT_THAT(reported, ElementsAre("boom first"));
    EXPECT_THAT(errorHandler->errors, ElementsAre("boom"));
    ASSERT_EQ(errorHandler->messages.size(), 1u);
    // The error handler receives the very object that was published, not a copy.
    EXPECT_EQ(errorHandler->messages[0], message);
}

TEST_F(SubscriberErrorTest, AnErrorThatIsNotAStdExceptionIsCaughtToo) {
    // An int carries no text, so the hub supplies a std::exception of its own for the reporter and
    // the error handler.
    hub->Subscribe<NumberMessage>([](const NumberMessage&) { throw 42; });
    hub->Subscribe<NumberMessage>(Record("B"));

    hub->Publish(Number(1));

    EXPECT_THAT(log, ElementsAre("B1"));
    EXPECT_THAT(reported, ElementsAre("non-standard exception first"));
    EXPECT_EQ(errorHandler->errors.size(), 1u);
}

TEST_F(DeliveryTest, AFilterChoosesWhichMessagesReachItsSubscriber) {
    hub->Subscribe<NumberMessage>(Record("even"), [](const NumberMessage& m) { return m.Content % 2 == 0; });
    hub->Subscribe<NumberMessage>(Record("all"));

    for (int value = 1; value <= 4; ++value) hub->Publish(Number(value));

    // The filtered subscriber was added first, so for 2 and 4 its entry comes before that of
    // "all".
    EXPECT_THAT(log, ElementsAre("all1", "even2", "all2", "all3", "even4", "all4"));
}

TEST_F(DeliveryTest, AThrowingFilterFailsThePublishForEveryoneAndReleasesTheLock) {
    hub->Subscribe<NumberMessage>(Record("A"));
    hub->Subscribe<NumberMessage>(Record("B"),
                                  [](const NumberMessage&) -> bool { throw std::logic_error("bad"); });

    EXPECT_THROW(hub->Publish(Number(1)), std::logic_error);

    // A had no filter and comes before B, yet it received nothing: the filters all run before the
    // first delivery. The error goes to the publisher, not to the reporter.
    EXPECT_THAT(log, IsEmpty());
    EXPECT_THAT(reported, IsEmpty());
    // Another thread would wait two seconds and get no token if the lock were still held.
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> token;
    // The check needs another thread, because the thread that holds the lock can enter the hub
    // again, as the next test relies on. Joining before the token is read avoids a race.
    std::thread([&] { token = hub->Subscribe<TextMessage>(RecordText("T")); }).join();
    EXPECT_NE(token, nullptr);
}

TEST_F(DeliveryTest, AFilterMaySubscribeWhileTheHubBuildsItsDeliveryList) {
    bool subscribed = false;
    hub->Subscribe<NumberMessage>(Record("A"), [this, &subscribed](const NumberMessage&) {
        // Enough new subscriptions to make the list grow while it is being walked.
        if (!std::exchange(subscribed, true)) {
            for (int i = 0; i < 64; ++i) hub->Subscribe<TextMessage>(RecordText("T"));
        }
        return true;
    });
    hub->Subscribe<NumberMessage>(Record("B"));

    hub->Publish(Number(1));

    EXPECT_THAT(log, ElementsAre("A1", "B1"));
    // The 64 text subscriptions made inside the filter plus A and B.
    EXPECT_EQ(hub->SubscriptionCount(), 66u);
}

TEST_F(DeliveryTest, AProxyCarriesOutTheDeliveriesOfItsSubscriptionsOnly) {
    const auto proxy = std::make_shared<RecordingProxy>(false);
    const auto proxied = hub->Subscribe<NumberMessage>(Record("P"), proxy);
    hub->Subscribe<NumberMessage>(Record("D"));
    const auto message = Number(5);

    hub->Publish(message);

    EXPECT_THAT(log, ElementsAre("P5", "D5"));
    ASSERT_EQ(proxy->deliveries.size(), 1u);
    EXPECT_EQ(proxy->deliveries[0].first, message);
    // A proxy can tell which subscription it serves by comparing this token with the one Subscribe
    // returned.
    EXPECT_EQ(proxy->deliveries[0].second->SubscriptionToken(), proxied);
}

TEST_F(DeliveryTest, ADeferringProxyKeepsMessageAndSubscriptionAliveUntilItDelivers) {
    const auto proxy = std::make_shared<RecordingProxy>(true);
    const auto token = hub->Subscribe<NumberMessage>(
        Record("P"), [](const NumberMessage&) { return true; }, proxy);

    hub->Publish(Number(3));
    // The message was a temporary and the subscription now leaves the hub, so the proxy's recorded
    // pointers are what keeps both alive until Flush.
    hub->Unsubscribe(token);
    EXPECT_THAT(log, IsEmpty());

    proxy->Flush();
    EXPECT_THAT(log, ElementsAre("P3"));
}

TEST_F(DeliveryTest, AStrongSubscriptionOwnsItsCallableUntilItIsUnsubscribed) {
    auto captured = std::make_shared<int>(1);
    const std::weak_ptr<int> observer = captured;
    const auto token = hub->Subscribe<NumberMessage>([captured](const NumberMessage&) {});
    // From here the copy inside the subscribed lambda is the sole owner of the int.
    captured.reset();
    EXPECT_FALSE(observer.expired());

    hub->Unsubscribe(token);

    // The token is still held at this point, so the token does not own the callable.
    EXPECT_TRUE(observer.expired());
}

/// Unsubscribes another token when it is destroyed, as a component's destructor might.
struct UnsubscribesOnDestruction {
    ~UnsubscribesOnDestruction() { hub->Unsubscribe(other); }
    // Owning the hub from a callable that the hub owns makes a cycle. Unsubscribing that callable
    // breaks it; otherwise neither would be freed.
    std::shared_ptr<GameMessenger::GameMessengerHub> hub;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> other;
};

TEST_F(DeliveryTest, ReleasingAnUnsubscribedCallableMayCallBackIntoTheHub) {
    hub->Subscribe<NumberMessage>(Record("A"));
    auto guard = std::make_shared<UnsubscribesOnDestruction>();
    guard->hub = hub;
    const auto token = hub->Subscribe<NumberMessage>([guard](const NumberMessage&) {});
    // Set after the lambda was subscribed, but seen by it, since both share the one guard object.
    guard->other = hub->Subscribe<NumberMessage>(Record("C"));
    hub->Subscribe<NumberMessage>(Record("D"));
    // Leaves the lambda as the guard's last owner, so that the destructor runs during the
    // Unsubscribe below.
    guard.reset();

    // Removing this subscription destroys the guard, whose destructor removes C while the outer
    // call is still in progress. A and D remain and must both be intact.
    hub->Unsubscribe(token);
    hub->Publish(Number(1));

    EXPECT_THAT(log, ElementsAre("A1", "D1"));
    EXPECT_EQ(hub->SubscriptionCount(), 2u);
}

TEST_F(DeliveryTest, TheHubOnlyHandsOutTokensWhenAShared_ptrOwnsIt) {
    GameMessenger::GameMessengerHub unowned;
    unowned.SetNonFatalReporter([this](const std::exception& error) { reported.emplace_back(error.what()); });

    // This failure throws, unlike a lock timeout, for which Subscribe returns null.
    EXPECT_THROW(unowned.Subscribe<NumberMessage>(Record("A")), GameMessenger::ArgumentNullException);

    // A failure while the subscription is being made is reported, then passed on.
    EXPECT_THAT(reported, ElementsAre("hub"));
    EXPECT_EQ(unowned.SubscriptionCount(), 0u);
}

}  // namespace
}  // namespace MessengerTest

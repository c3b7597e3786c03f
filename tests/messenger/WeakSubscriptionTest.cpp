/*
 * Pins down what happens when a subscriber lets go of a callable it shares with the hub. The first
 * tests go through a hub: they subscribe with the flag that chooses weak or strong, drop the last
 * shared pointer between two publishes, and read from the log who still answered. The last two
 * build subscription objects directly and call ShouldAttemptDelivery and Deliver themselves, which
 * shows how each answers when it is handed something it cannot deliver. A callable that is gone
 * means silence, whereas a missing message or one of another class is an error.
 */
#include "messenger/WeakGameMessageSubscription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "messenger/GameMessengerHub.h"
#include "messenger/StrongGameMessageSubscription.h"
#include "tests/messenger/HubFixture.h"
#include "tests/messenger/TestMessages.h"

namespace MessengerTest {
namespace {

using GameMessenger::DeliveryAction;
using GameMessenger::MessageFilter;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using WeakSubscriptionTest = HubFixture;

// W answers the first message only; S answers both, so one dead subscription does not hold up the
// others. The count stays at 2 because losing the callable is not the same as unsubscribing, which
// remains the subscriber's job.
TEST_F(WeakSubscriptionTest, DeliversWhileTheSubscriberHoldsTheCallableThenFallsSilentButStaysListed) {
    auto action = std::make_shared<DeliveryAction<NumberMessage>>(Record("W"));
    hub->Subscribe<NumberMessage>(action, false);
    hub->Subscribe<NumberMessage>(Record("S"));

    hub->Publish(Number(1));
    // `action` is the only owner, since the hub was given it with the flag set to false, so this
    // destroys the callable.
    action.reset();
    hub->Publish(Number(2));

    EXPECT_THAT(log, ElementsAre("W1", "S1", "S2"));
    EXPECT_EQ(hub->SubscriptionCount(), 2u);
    EXPECT_THAT(reported, IsEmpty());
}

// The action stays alive to the end, so only the loss of the filter can explain the silence. A
// lost filter does not count as one that lets everything through.
TEST_F(WeakSubscriptionTest, AReleasedFilterSilencesTheSubscriptionWithoutBeingCalled) {
    const auto action = std::make_shared<DeliveryAction<NumberMessage>>(Record("W"));
    int filterCalls = 0;
    auto filter = std::make_shared<MessageFilter<NumberMessage>>([&filterCalls](const NumberMessage&) {
        ++filterCalls;
        return true;
    });
    hub->Subscribe<NumberMessage>(action, filter, false);

    hub->Publish(Number(1));
    filter.reset();
    hub->Publish(Number(2));

    EXPECT_THAT(log, ElementsAre("W1"));
    // The single call belongs to the first message. The second must be turned away without
    // touching the released filter.
    EXPECT_EQ(filterCalls, 1);
}

// The counterpart of the first test: with the flag set to true the hub holds a share of its own,
// so the subscriber may drop its pointer at once and still be served.
TEST_F(WeakSubscriptionTest, TheFlagSetToStrongKeepsASharedCallableAlive) {
    auto action = std::make_shared<DeliveryAction<NumberMessage>>(Record("S"));
    hub->Subscribe<NumberMessage>(action, true);
    action.reset();

    hub->Publish(Number(1));

    EXPECT_THAT(log, ElementsAre("S1"));
}

// Three overloads take the flag and the proxy in different positions. Each delivers once while the
// action lives, giving three times W1, and none answers the second message, so none has quietly
// kept the action alive.
TEST_F(WeakSubscriptionTest, EveryFlaggedFormHonoursTheFlagAndTheProxy) {
    auto action = std::make_shared<DeliveryAction<NumberMessage>>(Record("W"));
    const auto filter =
        std::make_shared<MessageFilter<NumberMessage>>([](const NumberMessage&) { return true; });
    const auto proxy = GameMessenger::DefaultGameMessageProxy::Instance();
    hub->Subscribe<NumberMessage>(action, false, proxy);
    hub->Subscribe<NumberMessage>(action, proxy, false);
    hub->Subscribe<NumberMessage>(action, filter, false, proxy);

    hub->Publish(Number(1));
    action.reset();
    hub->Publish(Number(2));

    EXPECT_THAT(log, ElementsAre("W1", "W1", "W1"));
}

// Covers the gap in which a callable could vanish between the question and the delivery:
// ShouldAttemptDelivery says no, and a Deliver that is called all the same returns without
// throwing.
TEST(SubscriptionDeliverTest, AWeakSubscriptionWhoseCallableIsGoneReturnsSilently) {
    const auto hub = std::make_shared<GameMessenger::GameMessengerHub>();
    // A constructor's template arguments cannot be written out at the call, so the message class
    // is passed as the type of an empty tag object.
    auto token = std::make_shared<GameMessenger::GameMessageSubscriptionToken>(
        hub, std::type_identity<NumberMessage>{});
    auto action = std::make_shared<DeliveryAction<NumberMessage>>([](const NumberMessage&) { FAIL(); });
    const auto filter =
        std::make_shared<MessageFilter<NumberMessage>>([](const NumberMessage&) { return true; });
    const GameMessenger::WeakGameMessageSubscription<NumberMessage> subscription(token, action, filter);
    // Released only after the subscription was built, so the subscription once had a live callable
    // and has now lost it.
    action.reset();
    const NumberMessage message(std::make_shared<int>(0), 1);

    EXPECT_FALSE(subscription.ShouldAttemptDelivery(&message));
    EXPECT_NO_THROW(subscription.Deliver(&message));
}

// Both callables are alive here, so every refusal is due to the message. The action fails the test
// if it is ever run.
TEST(SubscriptionDeliverTest, NeitherFormAcceptsAMissingMessageOrOneOfAnotherClass) {
    const auto hub = std::make_shared<GameMessenger::GameMessengerHub>();
    auto token = std::make_shared<GameMessenger::GameMessageSubscriptionToken>(
        hub, std::type_identity<NumberMessage>{});
    const auto action = std::make_shared<DeliveryAction<NumberMessage>>([](const NumberMessage&) { FAIL(); });
    const auto filter =
        std::make_shared<MessageFilter<NumberMessage>>([](const NumberMessage&) { return true; });
    const GameMessenger::StrongGameMessageSubscription<NumberMessage> strong(token, action, filter);
    const GameMessenger::WeakGameMessageSubscription<NumberMessage> weak(token, action, filter);
    const TextMessage text(std::make_shared<int>(0), "x");

    // Refers to a subscription without owning it, which works because `strong` and `weak` outlive
    // the loop. The two forms word their error differently, so each case brings its own text.
    struct Case {
        const GameMessenger::Interfaces::IGameMessageSubscription& subscription;
        std::string wrongTypeText;
    };
    for (const Case& c :
         {Case{strong, "Message is not the correct type"}, Case{weak, "Message is not correct tyoe"}}) {
        SCOPED_TRACE(c.wrongTypeText);
        EXPECT_FALSE(c.subscription.ShouldAttemptDelivery(nullptr));
        EXPECT_FALSE(c.subscription.ShouldAttemptDelivery(&text));
        // The casts give both list elements one common type; a bare nullptr beside a pointer to
        // TextMessage would leave the loop's list type impossible to deduce.
        for (const GameMessenger::Interfaces::IGameMessage* message :
             {static_cast<const GameMessenger::Interfaces::IGameMessage*>(&text),
              static_cast<const GameMessenger::Interfaces::IGameMessage*>(nullptr)}) {
            try {
                c.subscription.Deliver(message);
                // Reached only if Deliver returned, so a message accepted by mistake fails the
                // test instead of passing unseen.
                ADD_FAILURE() << "no error";
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), c.wrongTypeText.c_str());
            }
        }
    }
}

}  // namespace
}  // namespace MessengerTest

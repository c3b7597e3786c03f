/*
 * Checks the token that Subscribe returns, through its own Dispose and through the hub's
 * Unsubscribe. Both routes must remove at most the one subscription the token stands for, and must
 * do nothing when there is nothing left to remove. The log shows who still receives, and the
 * subscription count shows what is still registered.
 */
#include "messenger/GameMessageSubscriptionToken.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <typeindex>

#include "messenger/GameMessengerHub.h"
#include "tests/messenger/HubFixture.h"
#include "tests/messenger/TestMessages.h"

namespace MessengerTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using TokenTest = HubFixture;

TEST_F(TokenTest, DisposeUnsubscribesOnceAndOnlyItsOwnSubscription) {
    const auto token = hub->Subscribe<NumberMessage>(Record("A"));
    hub->Subscribe<NumberMessage>(Record("B"));
    EXPECT_EQ(token->MessageType(), std::type_index(typeid(NumberMessage)));

    token->Dispose();
    // The second call finds its subscription already gone and must leave B alone.
    token->Dispose();
    hub->Publish(Number(1));

    EXPECT_THAT(log, ElementsAre("B1"));
    EXPECT_EQ(hub->SubscriptionCount(), 1u);
}

TEST_F(TokenTest, ATokenOutlivesItsHubAndThenDisposesToNothing) {
    const auto token = hub->Subscribe<NumberMessage>(Record("A"));
    const std::weak_ptr<GameMessenger::GameMessengerHub> observer = hub;
    hub.reset();

    // The token is still in scope here, so an expired observer proves that it does not keep the
    // hub alive.
    EXPECT_TRUE(observer.expired());
    EXPECT_NO_THROW(token->Dispose());
}

TEST_F(TokenTest, ForeignRemovedOrMistypedTokensChangeNothingAndRaiseNothing) {
    const auto other = std::make_shared<GameMessenger::GameMessengerHub>();
    const auto foreign = other->Subscribe<NumberMessage>(Record("X"));
    const auto token = hub->Subscribe<NumberMessage>(Record("A"));
    const auto removed = hub->Subscribe<NumberMessage>(Record("R"));
    hub->Unsubscribe(removed);

    hub->Unsubscribe(foreign);
    hub->Unsubscribe(removed);
    hub->Publish(Number(1));
    EXPECT_THAT(log, ElementsAre("A1"));
    EXPECT_EQ(other->SubscriptionCount(), 1u);

    // The type argument plays no part in the removal.
    hub->Unsubscribe<TextMessage>(token);
    hub->Publish(Number(2));
    // An unchanged log means that number 2 reached nobody: A was removed although the call named
    // TextMessage.
    EXPECT_THAT(log, ElementsAre("A1"));
    EXPECT_THAT(reported, IsEmpty());
}

}  // namespace
}  // namespace MessengerTest

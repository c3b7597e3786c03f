/*
 * Checks the message classes, the subscription exception and the default proxy, mostly without a
 * hub. The cases cover who owns a message's sender, what a cancel runs, how the error text is put
 * together and on which thread the default proxy delivers.
 */
#include "messenger/GameMessage.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "messenger/CancellableGenericGameMessage.h"
#include "messenger/DefaultGameMessageProxy.h"
#include "messenger/GameMessengerHub.h"
#include "messenger/GameMessengerSubscriptionException.h"
#include "tests/messenger/TestMessages.h"

namespace MessengerTest {
namespace {

TEST(GameMessageTest, TheSenderIsHeldWeakly) {
    auto sender = std::make_shared<int>(3);
    const NumberMessage message(sender, 1);
    EXPECT_EQ(message.Sender(), sender);

    // This drops the last owning reference. The message does not extend the sender's life, so a
    // receiver must expect null from Sender.
    sender.reset();

    EXPECT_EQ(message.Sender(), nullptr);
}

TEST(GameMessageTest, ACancellableMessageRunsItsCancelActionWhenAReceiverCancels) {
    int cancelled = 0;
    const GameMessenger::CancellableGenericGameMessage<std::string> message(std::make_shared<int>(0), "jump",
                                                                            [&cancelled] { ++cancelled; });

    // Cancel works on a const message, which is the form in which handlers receive it.
    message.Cancel();

    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(message.Content, "jump");
}

TEST(GameMessageTest, TheSubscriptionErrorNamesTheMessageClassAndReasonAndKeepsItsCause) {
    const GameMessenger::GameMessengerSubscriptionException plain(typeid(NumberMessage), "no room");
    EXPECT_STREQ(plain.what(), "Unable to add subscription for MessengerTest::NumberMessage : no room");
    // Without a cause the pointer is null, and it must be tested before a rethrow, because
    // std::rethrow_exception requires a non-null pointer.
    EXPECT_EQ(plain.InnerException(), nullptr);

    const GameMessenger::GameMessengerSubscriptionException wrapped(
        typeid(TextMessage), "proxy refused", std::make_exception_ptr(std::runtime_error("offline")));
    EXPECT_STREQ(wrapped.what(), "Unable to add subscription for MessengerTest::TextMessage : proxy refused");
    // The rethrow cannot return, so no failure is needed after it. An exception of another type
    // would leave the try block and fail the test.
    try {
        std::rethrow_exception(wrapped.InnerException());
    } catch (const std::runtime_error& inner) {
        EXPECT_STREQ(inner.what(), "offline");
    }
}

TEST(GameMessageTest, TheDefaultProxyDeliversAtOnceOnThePublishingThread) {
    const auto hub = std::make_shared<GameMessenger::GameMessengerHub>();
    std::vector<std::thread::id> receivedOn;
    const auto token = hub->Subscribe<NumberMessage>(
        [&receivedOn](const NumberMessage&) { receivedOn.push_back(std::this_thread::get_id()); },
        GameMessenger::DefaultGameMessageProxy::Instance());

    hub->Publish(std::make_shared<NumberMessage>(std::make_shared<int>(0), 1));

    // Stops the test on an empty list, before the element is read below.
    ASSERT_EQ(receivedOn.size(), 1u) << "delivered before Publish returns";
    EXPECT_EQ(receivedOn[0], std::this_thread::get_id());
}

}  // namespace
}  // namespace MessengerTest

#include "messenger/GameMessage.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "messenger/CancellableGenericGameMessage.h"
#include "messenger/DefaultGameMessageProxy.h"
#include "messenger/GameMessengerSubscriptionException.h"
#include "tests/messenger/TestMessages.h"

namespace MessengerTest {
namespace {

TEST(GameMessageTest, TheSenderIsHeldWeakly) {
    auto sender = std::make_shared<int>(3);
    const NumberMessage message(sender, 1);
    EXPECT_EQ(message.Sender(), sender);

    sender.reset();

    EXPECT_EQ(message.Sender(), nullptr);
}

TEST(GameMessageTest, ACancellableMessageRunsItsCancelActionWhenAReceiverCancels) {
    int cancelled = 0;
    const GameMessenger::CancellableGenericGameMessage<std::string> message(std::make_shared<int>(0), "jump",
                                                                            [&cancelled] { ++cancelled; });

    message.Cancel();

    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(message.Content, "jump");
}

TEST(GameMessageTest, TheSubscriptionErrorNamesTheMessageClassAndReasonAndKeepsItsCause) {
    const GameMessenger::GameMessengerSubscriptionException plain(typeid(NumberMessage), "no room");
    EXPECT_STREQ(plain.what(), "Unable to add subscription for MessengerTest::NumberMessage : no room");
    EXPECT_EQ(plain.InnerException(), nullptr);

    const GameMessenger::GameMessengerSubscriptionException wrapped(
        typeid(TextMessage), "proxy refused", std::make_exception_ptr(std::runtime_error("offline")));
    EXPECT_STREQ(wrapped.what(), "Unable to add subscription for MessengerTest::TextMessage : proxy refused");
    try {
        std::rethrow_exception(wrapped.InnerException());
    } catch (const std::runtime_error& inner) {
        EXPECT_STREQ(inner.what(), "offline");
    }
}

TEST(GameMessageTest, TheDefaultProxyIsOneInstance) {
    EXPECT_EQ(GameMessenger::DefaultGameMessageProxy::Instance(),
              GameMessenger::DefaultGameMessageProxy::Instance());
}

}  // namespace
}  // namespace MessengerTest

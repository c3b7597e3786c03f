/*
 * Checks how the messenger refuses bad arguments. Cases builds a table of named calls, each with
 * something missing or out of range, and the single test runs them one after another, comparing
 * the kind of exception and its text. The hub, the sender, the recording actions and the list of
 * reported errors come from HubFixture. At the end the hub must be as it was before the calls.
 * What the type system already rules out is covered by compile-time checks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "messenger/ArgumentNullException.h"
#include "messenger/ArgumentOutOfRangeException.h"
#include "messenger/CancellableGenericGameMessage.h"
#include "messenger/GameMessengerHub.h"
#include "messenger/StrongGameMessageSubscription.h"
#include "messenger/WeakGameMessageSubscription.h"
#include "tests/messenger/HubFixture.h"
#include "tests/messenger/TestMessages.h"

namespace MessengerTest {
namespace {

using GameMessenger::DeliveryAction;
using GameMessenger::MessageFilter;
using GameMessenger::SharedDeliveryAction;
using GameMessenger::SharedMessageFilter;
using ::testing::IsEmpty;
using Proxy = std::shared_ptr<GameMessenger::Interfaces::IGameMessageProxy>;
using Token = std::shared_ptr<GameMessenger::GameMessageSubscriptionToken>;

// Only IGameMessage classes can name a subscription: a token for anything else does not compile.
using WeakHub = std::weak_ptr<GameMessenger::Interfaces::IGameMessengerHub>;
// The message type travels as a type_identity argument because the template arguments of a
// constructor cannot be written out in a call. This positive check gives the next one its meaning:
// without it, a changed parameter list would also make the int version fail to construct.
static_assert(std::is_constructible_v<GameMessenger::GameMessageSubscriptionToken, WeakHub,
                                      std::type_identity<NumberMessage>>);
static_assert(
    !std::is_constructible_v<GameMessenger::GameMessageSubscriptionToken, WeakHub, std::type_identity<int>>);
static_assert(!GameMessenger::GameMessageClass<std::string>);

// The last value is the fallback: it stands for an exception that is neither of the messenger's
// own two types.
enum class Kind { ArgumentNull, OutOfRange, InvalidArgument };

struct ArgumentCase {
    std::string name;
    // Stored instead of run at once, so that the exception is thrown inside the test's try block
    // and not while the table is being built.
    std::function<void()> call;
    Kind kind;
    std::string what;
};

// The pointer form of dynamic_cast gives null when the type does not match, so the specific types
// can be tried in turn. A plain std::out_of_range would come out as InvalidArgument and fail the
// comparison with OutOfRange.
Kind KindOf(const std::exception& error) {
    if (dynamic_cast<const GameMessenger::ArgumentNullException*>(&error)) return Kind::ArgumentNull;
    if (dynamic_cast<const GameMessenger::ArgumentOutOfRangeException*>(&error)) return Kind::OutOfRange;
    return Kind::InvalidArgument;
}

class ArgumentErrorTest : public HubFixture {
protected:
    std::vector<ArgumentCase> Cases() {
        const auto action = Record("A");
        const auto sharedAction = std::make_shared<DeliveryAction<NumberMessage>>(action);
        // The pointer is set but the function inside is empty. An action can thus be missing in
        // two ways, and both must be reported as deliveryAction.
        const auto emptySharedAction = std::make_shared<DeliveryAction<NumberMessage>>();
        const MessageFilter<NumberMessage> filter = [](const NumberMessage&) { return true; };
        const auto sharedFilter = std::make_shared<MessageFilter<NumberMessage>>(filter);
        const Proxy proxy = GameMessenger::DefaultGameMessageProxy::Instance();
        // A real subscription, to another message type than the failing calls use. It is the one
        // still counted at the end, after the table and its copies of the token are gone.
        const Token token = hub->Subscribe<TextMessage>(RecordText("T"));
        // Local copies of the fixture's members, so that the [=] lambdas own what they use instead
        // of reaching it through the fixture.
        const auto h = hub;
        const auto s = sender;
        using Strong = GameMessenger::StrongGameMessageSubscription<NumberMessage>;
        using Weak = GameMessenger::WeakGameMessageSubscription<NumberMessage>;
        const auto N = Kind::ArgumentNull;
        const auto I = Kind::InvalidArgument;
        // Each row has a label, the call, the expected kind and the name of the argument at fault.
        // Where several are missing, the first one checked is named. For subscriptions built
        // directly the order is token, action, filter, so each row for the strong kind supplies
        // one more valid argument than the row before it.
        return {
            {"empty action", [=] { h->Subscribe<NumberMessage>(DeliveryAction<NumberMessage>{}); }, N,
             "deliveryAction"},
            {"null shared action",
             [=] { h->Subscribe<NumberMessage>(SharedDeliveryAction<NumberMessage>{}, false); }, N,
             "deliveryAction"},
            {"shared empty action", [=] { h->Subscribe<NumberMessage>(emptySharedAction, true); }, N,
             "deliveryAction"},
            {"everything missing",
             [=] {
                 // Action, filter and proxy are all missing; the expected name shows that the
                 // action is checked first.
                 h->Subscribe<NumberMessage>(DeliveryAction<NumberMessage>{}, MessageFilter<NumberMessage>{},
                                             Proxy{});
             },
             N, "deliveryAction"},
            {"empty filter", [=] { h->Subscribe<NumberMessage>(action, MessageFilter<NumberMessage>{}); }, N,
             "messageFilter"},
            {"filter and proxy missing",
             [=] {
                 // With a valid action the filter is named, so it is checked ahead of the proxy.
                 h->Subscribe<NumberMessage>(sharedAction, SharedMessageFilter<NumberMessage>{}, false,
                                             Proxy{});
             },
             N, "messageFilter"},
            {"null proxy", [=] { h->Subscribe<NumberMessage>(action, Proxy{}); }, N, "proxy"},
            {"null proxy, hub-only form", [=] { h->Subscribe<NumberMessage>(sharedAction, Proxy{}, true); },
             N, "proxy"},
            {"unsubscribe null", [=] { h->Unsubscribe(Token{}); }, N, "subscriptionToken"},
            {"typed unsubscribe null", [=] { h->Unsubscribe<NumberMessage>(Token{}); }, N,
             "subscriptionToken"},
            {"publish null", [=] { h->Publish(std::shared_ptr<NumberMessage>{}); }, N, "message"},
            {"publish async null", [=] { h->PublishAsync(std::shared_ptr<NumberMessage>{}, [] {}); }, N,
             "message"},
            {"hub without error handler",
             [] {
                 // The empty pointer is written with its full type to make clear which constructor
                 // is meant. The error comes when the hub is built, not when a handler first
                 // fails.
                 GameMessenger::GameMessengerHub(
                     std::shared_ptr<GameMessenger::Interfaces::ISubscriberErrorHandler>{});
             },
             N, "subscriberErrorHandler"},
            {"negative lock time-out", [] { QuickTimeoutHub(-1); }, Kind::OutOfRange, "milliseconds"},
            {"token of a hub that is gone",
             [] {
                 // A weak pointer that never had an owner locks to null, just like one whose hub
                 // was destroyed, so no hub has to be created and dropped here.
                 GameMessenger::GameMessageSubscriptionToken(
                     std::weak_ptr<GameMessenger::Interfaces::IGameMessengerHub>{},
                     std::type_identity<NumberMessage>{});
             },
             N, "hub"},
            {"strong: nothing", [] { Strong(nullptr, nullptr, nullptr); }, N, "subscriptionToken"},
            {"strong: no action", [=] { Strong(token, nullptr, nullptr); }, N, "deliveryAction"},
            {"strong: no filter", [=] { Strong(token, sharedAction, nullptr); }, N, "messageFilter"},
            {"weak: nothing", [] { Weak(nullptr, nullptr, nullptr); }, N, "subscriptionToken"},
            {"weak: empty action", [=] { Weak(token, emptySharedAction, sharedFilter); }, N,
             "deliveryAction"},
            {"weak: no filter", [=] { Weak(token, sharedAction, nullptr); }, N, "messageFilter"},
            {"message without sender", [] { NumberMessage(nullptr, 1); }, I, "sender"},
            {"cancellable without anything",
             [] { GameMessenger::CancellableGenericGameMessage<int>(nullptr, 1, nullptr); }, I, "sender"},
            {"cancellable without cancel action",
             [=] { GameMessenger::CancellableGenericGameMessage<int>(s, 1, nullptr); }, I, "cancelAction"},
        };
    }
};

TEST_F(ArgumentErrorTest, EachMissingOrBadArgumentIsNamedAndChangesNothing) {
    // The table lives until the loop ends, which keeps everything the calls captured alive.
    for (const ArgumentCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // Records the failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& error) {
            // std::invalid_argument and std::out_of_range are siblings, neither derived from the
            // other, so each needs its own handler. Any other exception leaves the loop and fails
            // the test.
            EXPECT_EQ(KindOf(error), c.kind);
            // The right side is a std::string, so the characters are compared and not the
            // pointers. The whole text has to match the argument's name.
            EXPECT_EQ(error.what(), c.what);
        } catch (const std::out_of_range& error) {
            EXPECT_EQ(KindOf(error), c.kind);
            EXPECT_EQ(error.what(), c.what);
        }
    }
    // Only the TextMessage subscription the cases were built with; argument errors are not reported.
    EXPECT_EQ(hub->SubscriptionCount(), 1u);
    EXPECT_THAT(reported, IsEmpty());
}

}  // namespace
}  // namespace MessengerTest

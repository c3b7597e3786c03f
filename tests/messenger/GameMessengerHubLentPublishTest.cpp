// Publishing a message the publisher holds (hub->Publish(message) with a message, not a shared
// pointer): the same deliveries as a shared message, and a shared copy for whoever may keep it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "messenger/GameMessengerHub.h"
#include "tests/messenger/HubFixture.h"
#include "tests/messenger/TestMessages.h"

namespace MessengerTest {
namespace {

using GameMessenger::GameMessengerHub;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Token = std::shared_ptr<GameMessenger::GameMessageSubscriptionToken>;

/// The two ways to publish the same message.
enum class Form { Shared, Lent };

// Lets one rule case run with either form of publishing, so that both can be held against the same
// expected log.
class LentPublishTest : public HubFixture {
public:
    // For the cases' own functions.
    using HubFixture::hub;
    using HubFixture::log;
    using HubFixture::Record;
    using HubFixture::RecordText;
    using HubFixture::sender;

    // TMessage is the static type of the argument. The shared form copies the message as that
    // type, so a derived object passed through a base reference would lose its derived part; pass
    // messages by their exact class.
    template <class TMessage>
    void Publish(Form form, const TMessage& message) {
        if (form == Form::Shared) {
            hub->Publish(std::make_shared<TMessage>(message));
        } else {
            hub->Publish(message);
        }
    }
    // Returned by value, so when passed straight to a publish the message lives until that full
    // expression ends and no longer. Whatever must keep it needs a copy.
    NumberMessage LentNumber(int value) const { return NumberMessage(sender, value); }
};

// One delivery rule as data: a scenario to run and the log it must leave. The expected log does
// not depend on the form, which is the point of the comparison.
struct RuleCase {
    const char* name;
    /// Subscribes, publishes with the form given, and leaves what the handlers saw in the log.
    std::function<void(LentPublishTest& test, Form form)> run;
    std::vector<std::string> expected;
};

// Every delivery rule of the hub holds for a lent message as for a shared one, and a lent message
// published from inside a handler is lent as well.
TEST_F(LentPublishTest, ALentMessageIsDeliveredUnderEveryRuleOfASharedOne) {
    // The scenarios capture nothing and get the fixture as a parameter. Handlers inside them
    // capture it by reference, which holds because the fixture outlives the hub of each run.
    const std::vector<RuleCase> cases = {
        {"subscription order, other classes left out",
         [](LentPublishTest& t, Form form) {
             t.hub->Subscribe<NumberMessage>(t.Record("A"));
             t.hub->Subscribe<TextMessage>(t.RecordText("T"));
             t.hub->Subscribe<NumberMessage>(t.Record("B"));
             t.Publish(form, t.LentNumber(1));
         },
         {"A1", "B1"}},
        {"a derived class reaches the subscribers of its base",
         [](LentPublishTest& t, Form form) {
             t.hub->Subscribe<NumberMessage>(t.Record("base"));
             t.hub->Subscribe<LoudNumberMessage>(t.Record("loud"));
             // The loud message 1 gives base1 and loud1; the plain message 2 then gives just
             // base2.
             t.Publish(form, LoudNumberMessage(t.sender, 1));
             t.Publish(form, t.LentNumber(2));
         },
         {"base1", "loud1", "base2"}},
        {"a message published inside a handler is delivered before the outer goes on",
         [](LentPublishTest& t, Form form) {
             t.hub->Subscribe<NumberMessage>([&t, form](const NumberMessage& message) {
                 t.log.push_back("A" + std::to_string(message.Content));
                 // The condition ends the recursion, since the nested message 2 comes back to this
                 // same handler. The nested publish logs A2 and B2 before B gets the outer
                 // message, hence A1, A2, B2, B1.
                 if (message.Content == 1) t.Publish(form, t.LentNumber(2));
             });
             t.hub->Subscribe<NumberMessage>(t.Record("B"));
             t.Publish(form, t.LentNumber(1));
         },
         {"A1", "A2", "B2", "B1"}},
        {"a subscription removed during a delivery still gets that message",
         [](LentPublishTest& t, Form form) {
             // The handler stays in the hub after this scenario returns, so the token sits in a
             // shared cell rather than in a local variable. The cell is filled below, once B has
             // been subscribed.
             auto later = std::make_shared<Token>();
             t.hub->Subscribe<NumberMessage>([&t, later](const NumberMessage& message) {
                 t.log.push_back("A" + std::to_string(message.Content));
                 // During message 1 this removes B, which still receives B1 because it is already
                 // on the delivery list. During message 2 the token is spent and the call does
                 // nothing.
                 t.hub->Unsubscribe(*later);
             });
             *later = t.hub->Subscribe<NumberMessage>(t.Record("B"));
             t.Publish(form, t.LentNumber(1));
             t.Publish(form, t.LentNumber(2));
         },
         {"A1", "B1", "A2"}},
        {"a subscription made during a delivery misses that message",
         [](LentPublishTest& t, Form form) {
             t.hub->Subscribe<NumberMessage>([&t](const NumberMessage& message) {
                 t.log.push_back("A" + std::to_string(message.Content));
                 // Subscribes on message 1 alone. "late" misses that message and receives 2.
                 if (message.Content == 1) t.hub->Subscribe<NumberMessage>(t.Record("late"));
             });
             t.Publish(form, t.LentNumber(1));
             t.Publish(form, t.LentNumber(2));
         },
         {"A1", "A2", "late2"}},
        {"a filter chooses",
         [](LentPublishTest& t, Form form) {
             t.hub->Subscribe<NumberMessage>(t.Record("even"),
                                             [](const NumberMessage& m) { return m.Content % 2 == 0; });
             // Value 1 fails the filter and leaves no entry; value 2 passes and gives even2.
             for (int value = 1; value <= 2; ++value) t.Publish(form, t.LentNumber(value));
         },
         {"even2"}},
    };
    for (const RuleCase& c : cases) {
        for (const Form form : {Form::Shared, Form::Lent}) {
            SCOPED_TRACE(std::string(c.name) + (form == Form::Lent ? ", lent" : ", shared"));
            // A fresh hub and an empty log keep the subscriptions and entries of one run out of
            // the next. This hub has no recording reporter, so the scenarios are judged by the log
            // alone.
            hub = std::make_shared<GameMessengerHub>();
            log.clear();
            c.run(*this, form);
            EXPECT_THAT(log, ElementsAreArray(c.expected));
        }
    }
}

TEST_F(LentPublishTest, AProxyThatKeepsTheMessageGetsOneSharedCopyThatOutlivesThePublisher) {
    // The proxy defers, and it serves both P and Q, so it is handed the same publish twice.
    const auto proxy = std::make_shared<RecordingProxy>(true);
    hub->Subscribe<NumberMessage>(Record("P"), proxy);
    hub->Subscribe<NumberMessage>(Record("D"));
    hub->Subscribe<NumberMessage>(Record("Q"), proxy);

    {
        const NumberMessage message(sender, 3);  // gone before the proxy delivers
        hub->Publish(message);
    }
    // D has no proxy and receives during Publish, although P was subscribed before it.
    EXPECT_THAT(log, ElementsAre("D3"));
    // Delivers after the lent message has been destroyed, in the order recorded: P, then Q.
    // Reading 3 here depends on the copy.
    proxy->Flush();

    EXPECT_THAT(log, ElementsAre("D3", "P3", "Q3"));
    ASSERT_EQ(proxy->deliveries.size(), 2u);
    EXPECT_EQ(proxy->deliveries[0].first, proxy->deliveries[1].first) << "one copy per publish";
    EXPECT_EQ(proxy->deliveries[0].first->Sender(), sender) << "the copy keeps the sender";
}

TEST_F(LentPublishTest, TheErrorHandlerGetsACopyItMayKeep) {
    const auto errorHandler = std::make_shared<RecordingErrorHandler>();
    hub = std::make_shared<GameMessengerHub>(errorHandler);
    hub->Subscribe<NumberMessage>([](const NumberMessage&) { throw std::runtime_error("boom"); });
    hub->Subscribe<NumberMessage>(Record("B"));

    // The lent message is a temporary that is gone after this statement, while the error handler
    // still holds what it was given.
    hub->Publish(LentNumber(4));

    EXPECT_THAT(log, ElementsAre("B4"));
    EXPECT_THAT(errorHandler->errors, ElementsAre("boom"));
    ASSERT_EQ(errorHandler->messages.size(), 1u);
    // The handler stores messages through their interface. The cast shows that the copy still has
    // its concrete class, and the content shows that its value came along.
    const auto* kept = dynamic_cast<const NumberMessage*>(errorHandler->messages[0].get());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Content, 4);
}

TEST_F(LentPublishTest, AMessageLentAsItsBaseClassIsRefusedBeforeAnyDelivery) {
    hub->Subscribe<NumberMessage>(Record("base"));
    const LoudNumberMessage loud(sender, 1);
    // The static type is now NumberMessage while the object is a LoudNumberMessage. A copy made
    // from the static type would lose the derived part, so the hub refuses the message. A shared
    // message needs no copy and may be published through a base pointer.
    const NumberMessage& asBase = loud;

    EXPECT_THROW(hub->Publish(asBase), std::invalid_argument);

    // The subscriber matches the base class and could have received the message, so an empty log
    // shows that the check comes before delivery.
    EXPECT_THAT(log, IsEmpty());
}

}  // namespace
}  // namespace MessengerTest

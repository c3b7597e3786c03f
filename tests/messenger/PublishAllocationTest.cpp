// This program counts heap allocations (CountingAllocator replaces the global operator new), so
// it holds only the tests that count them.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "messenger/GameMessengerHub.h"
#include "tests/messenger/TestMessages.h"
#include "tests/support/CountingAllocator.h"

namespace MessengerTest {
namespace {

/// How many heap allocations `work` makes.
long AllocationsOf(const std::function<void()>& work) {
    // `work` has already been turned into a std::function by the time Start runs, so storage the
    // conversion itself needs stays out of the count. Only what happens between Start and Stop is
    // measured.
    Engine::Testing::CountingAllocator::Start();
    work();
    return static_cast<long>(Engine::Testing::CountingAllocator::Stop().allocations);
}

using GameMessenger::DeliveryAction;
using GameMessenger::MessageFilter;
using Hub = GameMessenger::GameMessengerHub;

// One way of filling a fresh hub with subscribers. The handlers that count add each message's
// Content to `received`, which must therefore stay alive for as long as the hub publishes.
struct SteadyCase {
    std::string name;
    std::function<void(Hub&, long long& received)> subscribe;
};

// Each case goes through the same steps: subscribe, publish both classes once to warm up, then
// count the allocations of 400 further publishes. Everything the messages and weak callables need
// is made before the counting, so an allocation that is counted comes from publishing.
TEST(PublishAllocationTest, ASteadyPublishToExistingSubscribersAllocatesNothing) {
    // Builds a handler that holds only a reference to the caller's total, so the total belongs to
    // the case being run and not to the handler.
    const auto count = [](long long& received) {
        return [&received](const NumberMessage& message) { received += message.Content; };
    };
    // Made once and kept: a weak subscription's callables belong to the subscriber.
    const auto weakAction = std::make_shared<DeliveryAction<NumberMessage>>([](const NumberMessage&) {});
    // The counted loop publishes only the contents 1 and 3, both odd, so this filter is asked
    // every time and never holds a message back.
    const auto oddOnly = std::make_shared<MessageFilter<NumberMessage>>(
        [](const NumberMessage& m) { return m.Content % 2 != 0; });
    const auto sender = std::make_shared<int>(0);
    // make_shared allocates, so the shared messages are created once here. `loud` and `inner` are
    // LoudNumberMessage objects held through a pointer to their base class.
    const std::shared_ptr<const NumberMessage> number = std::make_shared<NumberMessage>(sender, 1);
    const std::shared_ptr<const NumberMessage> loud = std::make_shared<LoudNumberMessage>(sender, 3);
    const std::shared_ptr<const NumberMessage> inner = std::make_shared<LoudNumberMessage>(sender, 2);
    const std::vector<SteadyCase> cases = {
        {"one subscriber",
         [&](Hub& hub, long long& received) { hub.Subscribe<NumberMessage>(count(received)); }},
        {"among 1000 of another class",
         [&](Hub& hub, long long& received) {
             // None of these 1000 ever receives anything, since only number messages are
             // published. They are there to show that subscribers of an unrelated class add no
             // allocation to a publish.
             for (int i = 0; i < 1000; ++i) hub.Subscribe<TextMessage>([](const TextMessage&) {});
             hub.Subscribe<NumberMessage>(count(received));
         }},
        {"100 subscribers of the class and of its derived class",
         [&](Hub& hub, long long& received) {
             // A plain NumberMessage concerns 50 of these subscribers. A LoudNumberMessage
             // concerns all 100, because subscribers of the base class receive it as well.
             for (int i = 0; i < 50; ++i) {
                 hub.Subscribe<NumberMessage>(count(received));
                 hub.Subscribe<LoudNumberMessage>(count(received));
             }
         }},
        // Their answers are kept on the stack up to 512 subscriptions in one list.
        {"filters and weak subscriptions, 300 of them",
         [&](Hub& hub, long long& received) {
             // Three subscriptions a round make 300: one with a filter, one weak with a filter,
             // and one plain. The weak action does nothing, so only the other two add to
             // `received`.
             for (int i = 0; i < 100; ++i) {
                 hub.Subscribe<NumberMessage>(count(received), *oddOnly);
                 // The `false` makes the subscription weak. `weakAction` and `oddOnly` are owned
                 // by the test body and outlive the hub; if they were released, these
                 // subscriptions would fall silent and the case would measure less than it says.
                 hub.Subscribe<NumberMessage>(weakAction, oddOnly, false);
                 hub.Subscribe<NumberMessage>(count(received));
             }
         }},
        {"a handler that publishes again",
         [&](Hub& hub, long long& received) {
             hub.Subscribe<NumberMessage>([&hub, &received, &inner](const NumberMessage& message) {
                 received += message.Content;
                 // Only content 1 publishes again, and `inner` carries 2, so the nesting stops
                 // after one level. Publishing `number` adds 1 + 2 = 3 to the total, and
                 // publishing `loud` adds 3 without nesting.
                 if (message.Content == 1) hub.Publish(inner);
             });
         }},
        {"a handler that publishes a lent message again",
         [&](Hub& hub, long long& received) {
             hub.Subscribe<NumberMessage>([&hub, &received, &sender](const NumberMessage& message) {
                 received += message.Content;
                 if (message.Content == 1) hub.Publish(LoudNumberMessage(sender, 2));
             });
         }},
    };

    for (const SteadyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new hub for each case, so that no list built for an earlier case is already warm.
        const auto hub = std::make_shared<Hub>();
        long long received = 0;
        c.subscribe(*hub, received);
        // The first publish of each class builds its delivery list.
        hub->Publish(number);
        // Both classes are warmed up because the counted loop publishes both.
        hub->Publish(loud);
        const long long warmedUp = received;

        // 100 rounds of four publishes. A cost that appears only now and then, such as a buffer
        // that grows, has many chances to show up in the count.
        const long made = AllocationsOf([&] {
            for (int i = 0; i < 100; ++i) {
                hub->Publish(number);
                hub->Publish(loud);
                // Lent: the message lives on the stack for the publish.
                hub->Publish(NumberMessage(sender, 1));
                hub->Publish(LoudNumberMessage(sender, 3));
            }
        });

        EXPECT_EQ(made, 0);
        // Without this check a hub that delivered to nobody would pass with zero allocations.
        EXPECT_GT(received, warmedUp);
    }
}

/// A class the hub has not seen until a test subscribes to it.
class LateMessage : public GameMessenger::GenericGameMessage<int> {
public:
    using GenericGameMessage::GenericGameMessage;
};

TEST(PublishAllocationTest, TheFirstPublishOfAClassAndTheFirstAfterANewClassIsSubscribedToAllocateNothing) {
    const auto hub = std::make_shared<Hub>();
    const auto sender = std::make_shared<int>(0);
    long long numbers = 0;
    long long texts = 0;
    hub->Subscribe<NumberMessage>([&](const NumberMessage& message) { numbers += message.Content; });
    hub->Subscribe<TextMessage>([&](const TextMessage& message) { texts += message.Content.size(); });
    // This publish makes NumberMessage a class already seen, which leaves TextMessage and
    // LoudNumberMessage as the two published for the first time inside the counted part.
    hub->Publish(NumberMessage(sender, 1));

    // A class subscribed to and one only its base class's subscribers receive, first published.
    EXPECT_EQ(AllocationsOf([&] {
                  // The text is short on purpose: common standard libraries keep five characters
                  // inside the string object, while a long text would allocate by itself and spoil
                  // the count.
                  hub->Publish(TextMessage(sender, "short"));
                  hub->Publish(LoudNumberMessage(sender, 2));
              }),
              0);
    EXPECT_EQ(texts, 5);
    // 1 from the publish before the counting and 2 from the LoudNumberMessage, which reached the
    // subscriber of its base class.
    EXPECT_EQ(numbers, 3);

    // A new class makes every list stale: each is rebuilt where it is.
    long long late = 0;
    // Subscribing stays outside the counted part; the promise covers the publishes that follow it.
    hub->Subscribe<LateMessage>([&](const LateMessage& message) { late += message.Content; });
    EXPECT_EQ(AllocationsOf([&] {
                  hub->Publish(NumberMessage(sender, 4));
                  hub->Publish(LoudNumberMessage(sender, 8));
                  hub->Publish(LateMessage(sender, 16));
              }),
              0);
    // 3 from before, plus 4 and 8. The 16 goes to `late` alone, since LateMessage does not derive
    // from NumberMessage.
    EXPECT_EQ(numbers, 15);
    EXPECT_EQ(late, 16);
}

TEST(PublishAllocationTest, UnsubscribingOutsideADeliveryAllocatesNothing) {
    const auto hub = std::make_shared<Hub>();
    std::vector<std::shared_ptr<GameMessenger::GameMessageSubscriptionToken>> tokens;
    for (int i = 0; i < 100; ++i)
        tokens.push_back(hub->Subscribe<NumberMessage>([](const NumberMessage&) {}));
    // One publish first, so that the hub has already delivered to these subscriptions when they
    // are removed.
    hub->Publish(std::make_shared<NumberMessage>(std::make_shared<int>(0), 1));

    const long made = AllocationsOf([&] {
        // The loop only borrows the tokens. They stay in the vector until the test ends, so their
        // release is not part of what is measured.
        for (const auto& token : tokens) hub->Unsubscribe(token);
    });

    EXPECT_EQ(made, 0);
    // Shows that the calls really removed all 100 subscriptions and did not merely return early.
    EXPECT_EQ(hub->SubscriptionCount(), 0u);
}

}  // namespace
}  // namespace MessengerTest

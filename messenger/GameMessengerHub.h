#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

#include "messenger/DeliverySnapshot.h"
#include "messenger/GameMessageTypes.h"
#include "messenger/IGameMessageProxy.h"
#include "messenger/IGameMessageSubscription.h"
#include "messenger/IGameMessengerHub.h"
#include "messenger/ISubscriberErrorHandler.h"
#include "messenger/SubscriptionIndex.h"
#include "messenger/SubscriptionItem.h"

namespace GameMessenger {

/// The game's one message hub. Hold it by std::shared_ptr (std::make_shared<GameMessengerHub>()):
/// tokens refer back to it weakly, and an asynchronous publish keeps it alive until it is done.
/// A hub that no shared_ptr owns cannot issue tokens (Subscribe throws ArgumentNullException "hub").
///
///   auto hub = std::make_shared<GameMessengerHub>();
///   _token = hub->Subscribe<SpeedMessage>([this](const SpeedMessage& m) { handleGameMessage(m); });
///   hub->Publish(std::make_shared<SpeedMessage>(self, 42));
///   hub->Publish(SpeedMessage(self, 42));  // lent for the publish: nothing allocated
///   hub->Unsubscribe(_token);
///
/// Delivery is synchronous, on the publishing thread, in subscription order, to a snapshot of the
/// matching subscriptions taken before the first delivery: a subscription made during a publish
/// misses that message, one removed during a publish still gets it if it was in the snapshot, and a
/// message published from inside a handler is delivered completely before the outer publish goes
/// on. Filters run under the lock; handlers run outside it. A handler's error never stops a publish:
/// it is reported as non-fatal, handed to the error handler, and the next subscriber goes on.
///
/// Subscriptions are filed by message class, so a publish only meets those its message is for,
/// whatever the other classes hold; the snapshot is a shared reference to a list, not a copy, and a
/// steady publish allocates nothing (see SubscriptionIndex).
///
/// Every operation waits at most the lock time-out (2000 ms) for the lock. When that runs out,
/// Subscribe returns null, Unsubscribe removes nothing and Publish reaches nobody, silently.
class GameMessengerHub : public Interfaces::IGameMessengerHub,
                         public std::enable_shared_from_this<GameMessengerHub> {
public:
    /// Receives every error the hub catches and does not pass on: a subscriber's error, a failed
    /// subscription (which is then passed on as well), a failed asynchronous publish. Must not throw.
    using NonFatalReporter = std::function<void(const std::exception&)>;

    /// Ignores subscriber errors (DefaultSubscriberErrorHandler).
    GameMessengerHub();
    /// subscriberErrorHandler: receives each subscriber error after it was reported; must not be
    /// null (ArgumentNullException "subscriberErrorHandler").
    explicit GameMessengerHub(std::shared_ptr<Interfaces::ISubscriberErrorHandler> subscriberErrorHandler);

    GameMessengerHub(const GameMessengerHub&) = delete;
    GameMessengerHub& operator=(const GameMessengerHub&) = delete;

    using IGameMessengerHub::Subscribe;

    /// The same as Subscribe(deliveryAction, useStrongReferences, proxy), with the last two swapped.
    template <GameMessageClass TMessage>
    Token Subscribe(SharedDeliveryAction<TMessage> deliveryAction, Proxy proxy, bool useStrongReferences) {
        return Subscribe<TMessage>(std::move(deliveryAction), useStrongReferences, std::move(proxy));
    }

    /// The game wires its crash reporter in here; until then errors are only handed to the error
    /// handler. Set it before the hub is shared between threads.
    void SetNonFatalReporter(NonFatalReporter reporter);

    /// How many subscriptions the list holds, live or fallen silent. Waits for the lock.
    std::size_t SubscriptionCount() const;

protected:
    /// For tests that need the lock to run out quickly; set before the hub is shared between
    /// threads. Negative values throw ArgumentOutOfRangeException "milliseconds".
    void SetSubscriptionsPadlockTimeout(std::int32_t milliseconds);

    Token AddSubscriptionItem(const SubscriptionFactory& makeSubscription, Proxy proxy,
                              SubscriptionTraits traits) override;
    void RemoveSubscriptionInternal(const Token& subscriptionToken) override;
    void PublishInternal(const Message& message) override;
    void PublishLentInternal(const Interfaces::IGameMessage& message, MessageCopier copy) override;
    void PublishAsyncInternal(const Message& message, PublishCallback callback) override;

private:
    using SubscriptionItem = GameMessenger::SubscriptionItem;

    DeliverySnapshot MatchingSubscriptions(const Interfaces::IGameMessage& message);
    void DeliverTo(const SubscriptionItem& item, const Message& message);
    void ReportNonFatal(const std::exception& error) const;

    std::shared_ptr<Interfaces::ISubscriberErrorHandler> _SubscriberErrorHandler;
    mutable std::recursive_timed_mutex _SubscriptionsPadlock;
    SubscriptionIndex _Subscriptions;
    std::int32_t _SubscriptionsPadlockTimeout = 2000;  // milliseconds

    mutable std::mutex _ReporterPadlock;  // the reporter may be read by asynchronous publishes
    NonFatalReporter _NonFatalReporter;
};

}  // namespace GameMessenger

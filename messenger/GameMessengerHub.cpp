#include "messenger/GameMessengerHub.h"

#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

#include "messenger/ArgumentNullException.h"
#include "messenger/ArgumentOutOfRangeException.h"
#include "messenger/DefaultGameMessageProxy.h"
#include "messenger/DefaultSubscriberErrorHandler.h"

namespace GameMessenger {
namespace {

// Anything thrown, std::exception or not, reaches onError as a std::exception.
template <class Work, class OnError>
void CatchAll(Work&& work, OnError&& onError) {
    try {
        work();
    } catch (const std::exception& error) {
        onError(error);
    } catch (...) {
        onError(std::runtime_error("non-standard exception"));
    }
}

}  // namespace

GameMessengerHub::GameMessengerHub() : GameMessengerHub(std::make_shared<DefaultSubscriberErrorHandler>()) {}

GameMessengerHub::GameMessengerHub(
    std::shared_ptr<Interfaces::ISubscriberErrorHandler> subscriberErrorHandler)
    : _SubscriberErrorHandler(std::move(subscriberErrorHandler)) {
    if (!_SubscriberErrorHandler) throw ArgumentNullException("subscriberErrorHandler");
}

void GameMessengerHub::SetNonFatalReporter(NonFatalReporter reporter) {
    const std::lock_guard lock(_ReporterPadlock);
    _NonFatalReporter = std::move(reporter);
}

std::size_t GameMessengerHub::SubscriptionCount() const {
    const std::lock_guard lock(_SubscriptionsPadlock);
    return _Subscriptions.Count();
}

void GameMessengerHub::SetSubscriptionsPadlockTimeout(std::int32_t milliseconds) {
    if (milliseconds < 0) throw ArgumentOutOfRangeException("milliseconds");
    _SubscriptionsPadlockTimeout = milliseconds;
}

GameMessengerHub::Token GameMessengerHub::AddSubscriptionItem(const SubscriptionFactory& makeSubscription,
                                                              Proxy proxy, SubscriptionTraits traits) {
    // Declared before the lock, so what the index replaced is let go after it.
    SubscriptionIndex::Released released;
    std::unique_lock lock(_SubscriptionsPadlock, std::defer_lock);
    if (!lock.try_lock_for(std::chrono::milliseconds(_SubscriptionsPadlockTimeout))) return nullptr;
    try {
        auto subscription = makeSubscription(weak_from_this());
        Token token = subscription->SubscriptionToken();
        _Subscriptions.Add({std::move(proxy), std::move(subscription), !traits.TakesEveryMessage},
                           traits.AcceptsClass, released);
        return token;
    } catch (const std::exception& error) {
        lock.unlock();
        ReportNonFatal(error);
        throw;
    }
}

void GameMessengerHub::RemoveSubscriptionInternal(const Token& subscriptionToken) {
    if (!subscriptionToken) throw ArgumentNullException("subscriptionToken");
    // Declared before the lock so the removed subscription is released after it: releasing a
    // callable may destroy what it captured, and that may call back into the hub.
    SubscriptionItem removed;
    SubscriptionIndex::Released released;
    std::unique_lock lock(_SubscriptionsPadlock, std::defer_lock);
    if (!lock.try_lock_for(std::chrono::milliseconds(_SubscriptionsPadlockTimeout))) return;
    _Subscriptions.Remove(subscriptionToken, removed, released);
}

void GameMessengerHub::PublishInternal(const Message& message) {
    if (!message) throw ArgumentNullException("message");
    const DeliverySnapshot snapshot = MatchingSubscriptions(*message);
    snapshot.ForEach([&](const SubscriptionItem& item) { DeliverTo(item, message); });
}

void GameMessengerHub::PublishLentInternal(const Interfaces::IGameMessage& message, MessageCopier copy) {
    const DeliverySnapshot snapshot = MatchingSubscriptions(message);
    // The default proxy delivers at once and keeps nothing, so it may be lent the message; every
    // other proxy, and the error handler, may keep what they are given.
    const Interfaces::IGameMessageProxy* const lendable = DefaultGameMessageProxy::Instance().get();
    Message shared;
    const auto sharedCopy = [&]() -> const Message& {
        if (!shared) shared = copy(message);
        return shared;
    };
    snapshot.ForEach([&](const SubscriptionItem& item) {
        CatchAll(
            [&] {
                if (item.Proxy.get() == lendable) {
                    item.Subscription->Deliver(&message);
                } else {
                    item.Proxy->Deliver(sharedCopy(), item.Subscription);
                }
            },
            [&](const std::exception& error) {
                ReportNonFatal(error);
                _SubscriberErrorHandler->Handle(sharedCopy(), error);
            });
    });
}

void GameMessengerHub::PublishAsyncInternal(const Message& message, PublishCallback callback) {
    // Checked here rather than on the worker, so that the publisher hears of it.
    if (!message) throw ArgumentNullException("message");
    std::thread([hub = shared_from_this(), message, callback = std::move(callback)] {
        // Nobody is left to pass an error on to: report it, and still tell the publisher we are done.
        const auto report = [&hub](const std::exception& error) { hub->ReportNonFatal(error); };
        CatchAll([&] { hub->PublishInternal(message); }, report);
        if (callback) CatchAll(callback, report);
    }).detach();
}

DeliverySnapshot GameMessengerHub::MatchingSubscriptions(const Interfaces::IGameMessage& message) {
    // Declared before the lock: should a filter throw, the list it holds is let go after the lock.
    DeliverySnapshot snapshot;
    std::unique_lock lock(_SubscriptionsPadlock, std::defer_lock);
    if (!lock.try_lock_for(std::chrono::milliseconds(_SubscriptionsPadlockTimeout))) return snapshot;
    // Filters run here, under the re-entrant lock, and may subscribe or unsubscribe: the snapshot
    // holds the list as it was, and a change makes the index replace it rather than alter it.
    snapshot.Take(_Subscriptions.DeliveriesFor(message), message);
    return snapshot;
}

void GameMessengerHub::DeliverTo(const SubscriptionItem& item, const Message& message) {
    CatchAll([&] { item.Proxy->Deliver(message, item.Subscription); },
             [&](const std::exception& error) {
                 ReportNonFatal(error);
                 _SubscriberErrorHandler->Handle(message, error);
             });
}

void GameMessengerHub::ReportNonFatal(const std::exception& error) const {
    NonFatalReporter reporter;
    {
        const std::lock_guard lock(_ReporterPadlock);
        reporter = _NonFatalReporter;
    }
    if (reporter) reporter(error);
}

}  // namespace GameMessenger

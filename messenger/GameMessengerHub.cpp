#include "messenger/GameMessengerHub.h"

#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

#include "messenger/ArgumentNullException.h"
#include "messenger/ArgumentOutOfRangeException.h"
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
    return _Subscriptions.size();
}

void GameMessengerHub::SetSubscriptionsPadlockTimeout(std::int32_t milliseconds) {
    if (milliseconds < 0) throw ArgumentOutOfRangeException("milliseconds");
    _SubscriptionsPadlockTimeout = milliseconds;
}

GameMessengerHub::Token GameMessengerHub::AddSubscriptionItem(const SubscriptionFactory& makeSubscription,
                                                              Proxy proxy) {
    std::unique_lock lock(_SubscriptionsPadlock, std::defer_lock);
    if (!lock.try_lock_for(std::chrono::milliseconds(_SubscriptionsPadlockTimeout))) return nullptr;
    try {
        auto subscription = makeSubscription(weak_from_this());
        Token token = subscription->SubscriptionToken();
        _Subscriptions.emplace_back(std::move(proxy), std::move(subscription));
        return token;
    } catch (const std::exception& error) {
        lock.unlock();
        ReportNonFatal(error);
        throw;
    }
}

void GameMessengerHub::RemoveSubscriptionInternal(const Token& subscriptionToken) {
    if (!subscriptionToken) throw ArgumentNullException("subscriptionToken");
    // Declared before the lock so the removed subscriptions are released after it: releasing a
    // callable may destroy what it captured, and that may call back into the hub.
    std::vector<SubscriptionItem> removed;
    std::unique_lock lock(_SubscriptionsPadlock, std::defer_lock);
    if (!lock.try_lock_for(std::chrono::milliseconds(_SubscriptionsPadlockTimeout))) return;
    for (auto item = _Subscriptions.begin(); item != _Subscriptions.end();) {
        if (item->Subscription->SubscriptionToken() == subscriptionToken) {
            removed.push_back(std::move(*item));
            item = _Subscriptions.erase(item);
        } else {
            ++item;
        }
    }
}

void GameMessengerHub::PublishInternal(const Message& message) {
    if (!message) throw ArgumentNullException("message");
    const std::vector<SubscriptionItem> snapshot = MatchingSubscriptions(*message);
    for (const SubscriptionItem& item : snapshot) DeliverTo(item, message);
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

std::vector<GameMessengerHub::SubscriptionItem> GameMessengerHub::MatchingSubscriptions(
    const Interfaces::IGameMessage& message) {
    std::unique_lock lock(_SubscriptionsPadlock, std::defer_lock);
    if (!lock.try_lock_for(std::chrono::milliseconds(_SubscriptionsPadlockTimeout))) return {};
    // Filters run under the re-entrant lock and may subscribe or unsubscribe, so they walk a copy
    // of the list, which is then narrowed in place to the matching items, keeping their order.
    std::vector<SubscriptionItem> snapshot = _Subscriptions;
    auto kept = snapshot.begin();
    for (auto item = snapshot.begin(); item != snapshot.end(); ++item) {
        if (!item->Subscription->ShouldAttemptDelivery(&message)) continue;
        if (kept != item) *kept = std::move(*item);
        ++kept;
    }
    snapshot.erase(kept, snapshot.end());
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

#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

#include "messenger/ArgumentNullException.h"
#include "messenger/GameMessageSubscriptionToken.h"
#include "messenger/GameMessageTypes.h"
#include "messenger/IGameMessageSubscription.h"

namespace GameMessenger {

/// Only observes its callables: once the subscriber releases them the subscription falls silent,
/// but it stays in the hub's list until it is unsubscribed.
template <GameMessageClass TMessage>
class WeakGameMessageSubscription : public Interfaces::IGameMessageSubscription {
public:
    /// Throws ArgumentNullException naming the first missing argument, in parameter order.
    WeakGameMessageSubscription(std::shared_ptr<GameMessageSubscriptionToken> subscriptionToken,
                                const SharedDeliveryAction<TMessage>& deliveryAction,
                                const SharedMessageFilter<TMessage>& messageFilter) {
        if (!subscriptionToken) throw ArgumentNullException("subscriptionToken");
        if (IsMissing(deliveryAction)) throw ArgumentNullException("deliveryAction");
        if (IsMissing(messageFilter)) throw ArgumentNullException("messageFilter");
        _SubscriptionToken = std::move(subscriptionToken);
        _DeliveryAction = deliveryAction;
        _MessageFilter = messageFilter;
    }

    const std::shared_ptr<GameMessageSubscriptionToken>& SubscriptionToken() const override {
        return _SubscriptionToken;
    }

    bool ShouldAttemptDelivery(const Interfaces::IGameMessage* message) const override {
        const auto* typed = dynamic_cast<const TMessage*>(message);
        if (!typed) return false;
        const auto deliveryAction = _DeliveryAction.lock();
        const auto messageFilter = _MessageFilter.lock();
        return deliveryAction && messageFilter && (*messageFilter)(*typed);
    }

    void Deliver(const Interfaces::IGameMessage* message) const override {
        const auto* typed = dynamic_cast<const TMessage*>(message);
        if (!typed) throw std::invalid_argument("Message is not correct tyoe");
        // Held for the call, so the subscriber cannot release the callable while it runs.
        const auto deliveryAction = _DeliveryAction.lock();
        if (deliveryAction) (*deliveryAction)(*typed);
    }

private:
    std::shared_ptr<GameMessageSubscriptionToken> _SubscriptionToken;
    std::weak_ptr<const DeliveryAction<TMessage>> _DeliveryAction;
    std::weak_ptr<const MessageFilter<TMessage>> _MessageFilter;
};

}  // namespace GameMessenger

/*
 * Ties one subscriber's callable and filter to a message class behind the type-erased interface: a
 * message arrives as a base pointer, ShouldAttemptDelivery casts it and asks the filter, and
 * Deliver casts it again and runs the callable.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

#include "messenger/ArgumentNullException.h"
#include "messenger/GameMessageSubscriptionToken.h"
#include "messenger/GameMessageTypes.h"
#include "messenger/IGameMessageSubscription.h"

namespace GameMessenger {

/// Shares ownership of its callables, and so keeps whatever they capture (usually the
/// subscribing component) alive until it is unsubscribed.
template <GameMessageClass TMessage>
class StrongGameMessageSubscription : public Interfaces::IGameMessageSubscription {
public:
    /// Throws ArgumentNullException naming the first missing argument, in parameter order.
    StrongGameMessageSubscription(std::shared_ptr<GameMessageSubscriptionToken> subscriptionToken,
                                  SharedDeliveryAction<TMessage> deliveryAction,
                                  SharedMessageFilter<TMessage> messageFilter) {
        // The methods below dereference both callables untested, so these checks must pass before
        // an object exists.
        if (!subscriptionToken) throw ArgumentNullException("subscriptionToken");
        if (IsMissing(deliveryAction)) throw ArgumentNullException("deliveryAction");
        if (IsMissing(messageFilter)) throw ArgumentNullException("messageFilter");
        _SubscriptionToken = std::move(subscriptionToken);
        _DeliveryAction = std::move(deliveryAction);
        _MessageFilter = std::move(messageFilter);
    }

    // Removal compares this pointer with the caller's token, so it must stay the one issued on
    // subscribing.
    const std::shared_ptr<GameMessageSubscriptionToken>& SubscriptionToken() const override {
        return _SubscriptionToken;
    }

    bool ShouldAttemptDelivery(const Interfaces::IGameMessage* message) const override {
        // A null message or one of an unrelated class casts to null, which answers false before
        // the filter runs.
        const auto* typed = dynamic_cast<const TMessage*>(message);
        return typed && (*_MessageFilter)(*typed);
    }

    void Deliver(const Interfaces::IGameMessage* message) const override {
        // Does not consult the filter; callers that need it ask ShouldAttemptDelivery first. A
        // null or unrelated message throws here.
        const auto* typed = dynamic_cast<const TMessage*>(message);
        if (!typed) throw std::invalid_argument("Message is not the correct type");
        (*_DeliveryAction)(*typed);
    }

private:
    std::shared_ptr<GameMessageSubscriptionToken> _SubscriptionToken;
    SharedDeliveryAction<TMessage> _DeliveryAction;
    SharedMessageFilter<TMessage> _MessageFilter;
};

}  // namespace GameMessenger

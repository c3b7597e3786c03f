#pragma once

#include <memory>

#include "messenger/GameMessage.h"

namespace GameMessenger {
class GameMessageSubscriptionToken;
}

namespace GameMessenger::Interfaces {

/// One subscription in the hub's list. The message pointers are lent for the call and may be null.
class IGameMessageSubscription {
public:
    virtual ~IGameMessageSubscription() = default;

    /// The token the subscriber holds; it lives at least as long as the subscription.
    virtual const std::shared_ptr<GameMessageSubscriptionToken>& SubscriptionToken() const = 0;
    /// Whether the message is of the subscribed class (or derived from it) and passes the filter.
    virtual bool ShouldAttemptDelivery(const IGameMessage* message) const = 0;
    /// Hands the message to the subscriber's callable.
    virtual void Deliver(const IGameMessage* message) const = 0;
};

}  // namespace GameMessenger::Interfaces

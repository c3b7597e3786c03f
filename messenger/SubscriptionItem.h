#pragma once

#include <cstdint>
#include <memory>

#include "messenger/IGameMessageProxy.h"
#include "messenger/IGameMessageSubscription.h"

namespace GameMessenger {

/// One subscription as the hub keeps it: the subscription and the proxy that carries out its
/// deliveries.
struct SubscriptionItem {
    std::shared_ptr<Interfaces::IGameMessageProxy> Proxy;
    std::shared_ptr<Interfaces::IGameMessageSubscription> Subscription;
    /// Whether ShouldAttemptDelivery must be asked before a delivery (a filter, a weak callable);
    /// false for a strong subscription that takes every message of its class.
    bool AsksFirst = true;
    /// When it was made: subscriptions to several classes that one message reaches are delivered
    /// in this order.
    std::uint64_t Order = 0;
};

}  // namespace GameMessenger

#pragma once

#include <memory>

#include "messenger/GameMessage.h"
#include "messenger/IGameMessageSubscription.h"

namespace GameMessenger::Interfaces {

/// Decides how one delivery is carried out, e.g. on another thread. Both are shared so that a
/// proxy that defers the delivery can keep the message and the subscription alive until then.
class IGameMessageProxy {
public:
    virtual ~IGameMessageProxy() = default;
    virtual void Deliver(const std::shared_ptr<const IGameMessage>& message,
                         const std::shared_ptr<IGameMessageSubscription>& subscription) = 0;
};

}  // namespace GameMessenger::Interfaces

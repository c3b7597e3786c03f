/*
 * Passes each message straight on to its subscription, so whatever that throws reaches the caller.
 */
#include "messenger/DefaultGameMessageProxy.h"

namespace GameMessenger {

const std::shared_ptr<DefaultGameMessageProxy>& DefaultGameMessageProxy::Instance() {
    // Plain new, because std::make_shared cannot reach the private constructor.
    static const std::shared_ptr<DefaultGameMessageProxy> instance(new DefaultGameMessageProxy());
    return instance;
}

void DefaultGameMessageProxy::Deliver(
    const std::shared_ptr<const Interfaces::IGameMessage>& message,
    const std::shared_ptr<Interfaces::IGameMessageSubscription>& subscription) {
    subscription->Deliver(message.get());
}

}  // namespace GameMessenger

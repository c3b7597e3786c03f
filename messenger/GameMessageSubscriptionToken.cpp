#include "messenger/GameMessageSubscriptionToken.h"

#include "messenger/ArgumentNullException.h"
#include "messenger/IGameMessengerHub.h"

namespace GameMessenger {

void GameMessageSubscriptionToken::Dispose() {
    const auto hub = _Hub.lock();
    // A token that no shared_ptr owns was never handed out by a hub, so it has nothing to remove.
    const auto self = weak_from_this().lock();
    if (hub && self) hub->Unsubscribe(self);
}

std::weak_ptr<Interfaces::IGameMessengerHub> GameMessageSubscriptionToken::RequireHub(
    std::weak_ptr<Interfaces::IGameMessengerHub> hub) {
    if (hub.expired()) throw ArgumentNullException("hub");
    return hub;
}

}  // namespace GameMessenger

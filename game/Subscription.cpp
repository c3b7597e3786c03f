/*
 * Finds the game's hub and releases subscriptions.
 */
#include "game/Subscription.h"

#include "game/GameManager.h"

namespace Kestrane {

GameMessenger::GameMessengerHub* GameHub() {
    GameManager* manager = GameManager::Instance();
    return manager ? &manager->Messenger() : nullptr;
}

void Subscription::Reset() {
    // The lock keeps the hub alive through the call; a hub already gone needs no unsubscribing.
    if (auto hub = _hub.lock(); hub && _token) hub->Unsubscribe(_token);
    _token.reset();
    _hub.reset();
}

}  // namespace Kestrane

#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "messenger/GameMessengerHub.h"

namespace Kestrane {

/// The game's message hub: the current game manager's, or null while there is none.
GameMessenger::GameMessengerHub* GameHub();

/// Publishes a message with `sender` as its sender through the game's hub; nothing without one.
/// The message is lent to the handlers for the publish (see GameMessengerHub::Publish), so that the
/// messages sent every frame allocate nothing.
template <class TMessage, class TContent>
void Publish(Engine::Component& sender, TContent content) {
    if (GameMessenger::GameMessengerHub* hub = GameHub())
        hub->Publish(TMessage(sender.shared_from_this(), std::move(content)));
}

/// The same for a sender that is no component (the session, which pauses the run when the app
/// goes to the background).
template <class TMessage, class TContent>
void Publish(const GameMessenger::SenderPtr& sender, TContent content) {
    if (GameMessenger::GameMessengerHub* hub = GameHub()) hub->Publish(TMessage(sender, std::move(content)));
}

}  // namespace Kestrane

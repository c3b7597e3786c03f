#pragma once

#include <memory>
#include <utility>

#include "game/GameHub.h"
#include "messenger/GameMessengerHub.h"

namespace Kestrane {

/// A class with a handleGameMessage for the message class (its own, or as an IGameMessageHandler).
template <class Handler, class TMessage>
concept HandlesMessage = requires(Handler& handler, const TMessage& message) {
    handler.handleGameMessage(message);
};

/// One subscription to one message class, owned like any member: it is released when it goes, on
/// Reset(), or when it subscribes anew. It holds the hub weakly, so outliving the hub does no harm.
/// A copy (a component cloned from a template) starts unsubscribed. A publish already under way
/// still delivers to a subscription released during it (the hub's rule), so a handler destroys
/// other listeners with Destroy, at the end of the frame, not with DestroyImmediate.
///
///   void OnEnable() override { _token.Subscribe<SpeedMessage>(this); }  // to handleGameMessage
///   void OnDisable() override { _token.Reset(); }
class Subscription {
public:
    using Token = std::shared_ptr<GameMessenger::GameMessageSubscriptionToken>;

    Subscription() = default;
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    /// Delivers the messages to the handler's handleGameMessage, through the game's hub.
    template <GameMessenger::GameMessageClass TMessage, HandlesMessage<TMessage> Handler>
    bool Subscribe(Handler* handler) {
        return Subscribe<TMessage>(
            [handler](const TMessage& message) { handler->handleGameMessage(message); });
    }

    /// Delivers the messages to `action`, through the game's hub. False (and unsubscribed) when
    /// there is no hub or it refused.
    template <GameMessenger::GameMessageClass TMessage>
    bool Subscribe(GameMessenger::DeliveryAction<TMessage> action) {
        GameMessenger::GameMessengerHub* hub = GameHub();
        if (!hub) {
            Reset();
            return false;
        }
        return Subscribe<TMessage>(*hub, std::move(action));
    }

    /// Delivers the messages of `hub` to `action`.
    template <GameMessenger::GameMessageClass TMessage>
    bool Subscribe(GameMessenger::GameMessengerHub& hub, GameMessenger::DeliveryAction<TMessage> action) {
        Reset();
        _token = hub.Subscribe<TMessage>(std::move(action));
        if (_token) _hub = hub.weak_from_this();
        return Active();
    }

    /// Delivers to the handler's handleGameMessage the messages of `hub`.
    template <GameMessenger::GameMessageClass TMessage, HandlesMessage<TMessage> Handler>
    bool Subscribe(GameMessenger::GameMessengerHub& hub, Handler* handler) {
        return Subscribe<TMessage>(
            hub, [handler](const TMessage& message) { handler->handleGameMessage(message); });
    }

    /// Ends the subscription; nothing when there is none. Safe inside a delivery of its own message.
    void Reset();
    bool Active() const { return _token != nullptr; }
    const Token& token() const { return _token; }

private:
    std::weak_ptr<GameMessenger::GameMessengerHub> _hub;
    Token _token;
};

}  // namespace Kestrane

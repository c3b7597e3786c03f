#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "messenger/GameMessageTypes.h"

namespace GameMessenger {

namespace Interfaces {
class IGameMessengerHub;
}

/// Identifies one subscription; the only handle a subscriber keeps. Handed out as a
/// std::shared_ptr and compared by identity (pointer equality), never by value.
/// It holds its hub weakly: a token may outlive the hub, and then Dispose does nothing.
class GameMessageSubscriptionToken : public std::enable_shared_from_this<GameMessageSubscriptionToken> {
public:
    /// The message class is a type argument, so only IGameMessage classes can be named; a hub
    /// that is already gone (or never was owned by a shared_ptr) throws ArgumentNullException "hub".
    template <GameMessageClass TMessage>
    GameMessageSubscriptionToken(std::weak_ptr<Interfaces::IGameMessengerHub> hub,
                                 std::type_identity<TMessage>)
        : _Hub(RequireHub(std::move(hub))), _MessageType(typeid(TMessage)) {}

    GameMessageSubscriptionToken(const GameMessageSubscriptionToken&) = delete;
    GameMessageSubscriptionToken& operator=(const GameMessageSubscriptionToken&) = delete;

    /// The message class the subscription was made for.
    std::type_index MessageType() const { return _MessageType; }

    /// Unsubscribes this token from its hub if the hub still exists, exactly as Unsubscribe would.
    void Dispose();

private:
    static std::weak_ptr<Interfaces::IGameMessengerHub> RequireHub(
        std::weak_ptr<Interfaces::IGameMessengerHub> hub);

    std::weak_ptr<Interfaces::IGameMessengerHub> _Hub;
    std::type_index _MessageType;
};

}  // namespace GameMessenger

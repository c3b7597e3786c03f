#pragma once

#include <concepts>
#include <functional>
#include <memory>

#include "messenger/GameMessage.h"

namespace GameMessenger {

/// A class the hub can carry: anything that implements IGameMessage.
template <class TMessage>
concept GameMessageClass = std::derived_from<TMessage, Interfaces::IGameMessage>;

/// Receives a delivered message. The message is lent for the call only: keep a copy of what you
/// need, not the reference.
template <GameMessageClass TMessage>
using DeliveryAction = std::function<void(const TMessage&)>;

/// Decides, while the hub builds its delivery list, whether a message should reach the subscriber.
/// Runs under the hub's lock, so it must be quick.
template <GameMessageClass TMessage>
using MessageFilter = std::function<bool(const TMessage&)>;

/// Callables owned by the subscriber. A strong subscription shares ownership of them; a weak one
/// only observes them and falls silent once the subscriber lets them go.
template <GameMessageClass TMessage>
using SharedDeliveryAction = std::shared_ptr<const DeliveryAction<TMessage>>;
template <GameMessageClass TMessage>
using SharedMessageFilter = std::shared_ptr<const MessageFilter<TMessage>>;

/// Whether a message's run-time class is a given message class or derives from it. The hub files a
/// subscription under its class and asks this once per class a message of a new run-time class
/// might reach, not once per subscription and publish.
using MessageClassTest = bool (*)(const Interfaces::IGameMessage& message);

template <GameMessageClass TMessage>
bool IsOfClass(const Interfaces::IGameMessage& message) {
    return dynamic_cast<const TMessage*>(&message) != nullptr;
}

/// A callable counts as missing when there is no pointer or it points to an empty std::function.
template <class TCallable>
bool IsMissing(const std::shared_ptr<const TCallable>& callable) {
    return !callable || !*callable;
}

}  // namespace GameMessenger

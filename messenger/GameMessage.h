#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

namespace GameMessenger {

/// Any object may send a message; the hub only ever holds it weakly.
using SenderPtr = std::shared_ptr<void>;

namespace Interfaces {

/// The interface of every message that travels through the hub.
class IGameMessage {
public:
    virtual ~IGameMessage() = default;
    /// The object that sent the message while it still exists, else null.
    virtual SenderPtr Sender() const = 0;
};

}  // namespace Interfaces

/// Holds the sender weakly: a message never keeps its sender alive.
class GameMessageBase : public Interfaces::IGameMessage {
public:
    explicit GameMessageBase(const SenderPtr& sender) {
        if (!sender) throw std::invalid_argument("sender");
        _Sender = sender;
    }
    SenderPtr Sender() const override { return _Sender.lock(); }

private:
    std::weak_ptr<void> _Sender;
};

/// A message with a typed payload. Every game message class derives from one instance of it.
template <class TContent>
class GenericGameMessage : public GameMessageBase {
public:
    using ContentType = TContent;
    GenericGameMessage(const SenderPtr& sender, TContent content)
        : GameMessageBase(sender), Content(std::move(content)) {}

    TContent Content;
};

}  // namespace GameMessenger

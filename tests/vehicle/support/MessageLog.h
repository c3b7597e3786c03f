/*
 * Subscribes to the current game manager's hub for its own lifetime, so tests can read or clear
 * what was published meanwhile.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/GameManager.h"

namespace Kestrane::Testing {

/// Records the contents of one message type as they pass through the hub, in order.
template <class TMessage>
class MessageLog {
public:
    using Content = typename TMessage::ContentType;

    explicit MessageLog(GameManager& manager) : _manager(&manager) {
        _token = manager.Messenger().template Subscribe<TMessage>(
            [this](const TMessage& message) { seen.push_back(message.Content); });
    }
    ~MessageLog() {
        // The manager may be gone or replaced by now, so the stored pointer is only compared,
        // never dereferenced.
        if (GameManager* manager = GameManager::Instance(); manager == _manager)
            manager->Messenger().Unsubscribe(_token);
    }
    // The subscription's callback holds this object's address, so the log must stay where it is.
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    std::vector<Content> seen;

private:
    GameManager* _manager;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _token;
};

}  // namespace Kestrane::Testing

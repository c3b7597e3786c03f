#pragma once

#include <exception>
#include <memory>

#include "messenger/GameMessage.h"

namespace GameMessenger::Interfaces {

/// Receives every error a subscriber raised while a message was delivered to it. Errors that are
/// not std::exceptions arrive as a std::runtime_error. Called on the publishing thread.
class ISubscriberErrorHandler {
public:
    virtual ~ISubscriberErrorHandler() = default;
    virtual void Handle(const std::shared_ptr<const IGameMessage>& message,
                        const std::exception& exception) = 0;
};

}  // namespace GameMessenger::Interfaces

#pragma once

#include <string>

#include "messenger/GameMessage.h"

namespace MessengerTest {

class NumberMessage : public GameMessenger::GenericGameMessage<int> {
public:
    using GenericGameMessage::GenericGameMessage;
};

/// Derived from a message class that others subscribe to.
class LoudNumberMessage : public NumberMessage {
public:
    using NumberMessage::NumberMessage;
};

class TextMessage : public GameMessenger::GenericGameMessage<std::string> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace MessengerTest

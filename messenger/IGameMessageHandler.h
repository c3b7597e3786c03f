#pragma once

namespace GameMessenger::Interfaces {

/// Implemented by a component once per message class it receives; the component subscribes
/// this method, e.g. hub.Subscribe<SpeedMessage>([this](const SpeedMessage& m) { handleGameMessage(m); }).
template <class T>
class IGameMessageHandler {
public:
    virtual ~IGameMessageHandler() = default;
    virtual void handleGameMessage(const T& message) = 0;
};

}  // namespace GameMessenger::Interfaces

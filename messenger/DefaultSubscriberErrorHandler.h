#pragma once

#include "messenger/ISubscriberErrorHandler.h"

namespace GameMessenger {

/// Ignores subscriber errors; the hub has already reported them as non-fatal by then.
class DefaultSubscriberErrorHandler : public Interfaces::ISubscriberErrorHandler {
public:
    void Handle(const std::shared_ptr<const Interfaces::IGameMessage>&, const std::exception&) override {}
};

}  // namespace GameMessenger

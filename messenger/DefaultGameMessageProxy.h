#pragma once

#include <memory>

#include "messenger/IGameMessageProxy.h"

namespace GameMessenger {

/// Delivers at once, on the calling thread.
class DefaultGameMessageProxy : public Interfaces::IGameMessageProxy {
public:
    /// The one process-wide instance, created on first use.
    static const std::shared_ptr<DefaultGameMessageProxy>& Instance();

    void Deliver(const std::shared_ptr<const Interfaces::IGameMessage>& message,
                 const std::shared_ptr<Interfaces::IGameMessageSubscription>& subscription) override;

private:
    DefaultGameMessageProxy() = default;
};

}  // namespace GameMessenger

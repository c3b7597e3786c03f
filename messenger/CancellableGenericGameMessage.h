#pragma once

#include <functional>
#include <stdexcept>
#include <utility>

#include "messenger/GameMessage.h"

namespace GameMessenger {

/// A message with a typed payload and a way for a receiver to call the action off.
template <class TContent>
class CancellableGenericGameMessage : public GameMessageBase {
public:
    using ContentType = TContent;

    /// Throws std::invalid_argument "sender" for a missing sender, then "cancelAction" for an
    /// empty cancelAction.
    CancellableGenericGameMessage(const SenderPtr& sender, TContent content,
                                  std::function<void()> cancelAction)
        : GameMessageBase(sender), Content(std::move(content)), _Cancel(std::move(cancelAction)) {
        if (!_Cancel) throw std::invalid_argument("cancelAction");
    }

    /// Runs the publisher's cancel action, on the receiver's thread.
    void Cancel() const { _Cancel(); }

    TContent Content;

private:
    std::function<void()> _Cancel;
};

}  // namespace GameMessenger

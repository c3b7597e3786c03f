#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>

namespace GameMessenger {

/// For a subscription that cannot be added. The hub itself never raises it; it is offered to
/// proxies and hubs built on top of it.
class GameMessengerSubscriptionException : public std::runtime_error {
public:
    /// {0} is the message class's readable name, {1} the reason.
    static constexpr std::string_view ErrorText = "Unable to add subscription for {0} : {1}";

    GameMessengerSubscriptionException(std::type_index messageType, const std::string& reason);
    GameMessengerSubscriptionException(std::type_index messageType, const std::string& reason,
                                       std::exception_ptr innerException);

    /// The error that caused this one, or null.
    const std::exception_ptr& InnerException() const { return _InnerException; }

private:
    std::exception_ptr _InnerException;
};

}  // namespace GameMessenger

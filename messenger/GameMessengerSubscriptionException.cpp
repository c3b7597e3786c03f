/*
 * Fills the message class's readable name and the reason into the ErrorText template to make the
 * what() text, in a helper because the std::runtime_error base needs the finished string before
 * any member exists.
 */
#include "messenger/GameMessengerSubscriptionException.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace GameMessenger {
namespace {

// "Kestrane::Messages::SpeedMessage" rather than the compiler's mangled name.
std::string ReadableName(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, so the owner must release it with std::free,
    // not delete.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // A failed demangling leaves status non-zero, and the mangled name stands in.
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ReplaceFirst(std::string text, std::string_view placeholder, const std::string& value) {
    const auto at = text.find(placeholder);
    // Without the placeholder the text comes back unchanged.
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

std::string FormatErrorText(std::type_index messageType, const std::string& reason) {
    const std::string withType = ReplaceFirst(std::string(GameMessengerSubscriptionException::ErrorText),
                                              "{0}", ReadableName(messageType));
    // The reason goes in last, so a "{0}" inside it is kept as written.
    return ReplaceFirst(withType, "{1}", reason);
}

}  // namespace

GameMessengerSubscriptionException::GameMessengerSubscriptionException(std::type_index messageType,
                                                                       const std::string& reason)
    : std::runtime_error(FormatErrorText(messageType, reason)) {}

GameMessengerSubscriptionException::GameMessengerSubscriptionException(std::type_index messageType,
                                                                       const std::string& reason,
                                                                       std::exception_ptr innerException)
    : std::runtime_error(FormatErrorText(messageType, reason)), _InnerException(std::move(innerException)) {}

}  // namespace GameMessenger

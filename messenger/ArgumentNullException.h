#pragma once

#include <stdexcept>
#include <string>

namespace GameMessenger {

/// A required argument was missing (null pointer, empty callable). what() is the parameter's name,
/// e.g. "deliveryAction", so callers and tests can tell which one.
class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(const std::string& paramName) : std::invalid_argument(paramName) {}
};

}  // namespace GameMessenger

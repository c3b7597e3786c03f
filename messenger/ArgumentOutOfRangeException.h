#pragma once

#include <stdexcept>
#include <string>

namespace GameMessenger {

/// An argument lay outside the values it may take. what() is the parameter's name.
class ArgumentOutOfRangeException : public std::out_of_range {
public:
    explicit ArgumentOutOfRangeException(const std::string& paramName) : std::out_of_range(paramName) {}
};

}  // namespace GameMessenger

#pragma once

#include <stdexcept>

namespace Kestrane::Settings {

/// A settings or statistics text that is not the record it should be: not JSON, not an object,
/// or a member of the wrong type. The message says which.
class SettingsFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Kestrane::Settings

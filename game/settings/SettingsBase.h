#pragma once

#include <string>

namespace Kestrane::Settings {

/// The root of the settings records; its fields come first in every settings file.
class SettingsBase {
public:
    std::string Name;  // the file name of a record saved through a repository; never set by the game

    virtual ~SettingsBase() = 0;  // abstract: only the derived records exist

    bool operator==(const SettingsBase&) const = default;

protected:
    SettingsBase() = default;
    // Copies only as part of a derived record, so a record is never sliced through a base reference.
    SettingsBase(const SettingsBase&) = default;
    SettingsBase(SettingsBase&&) = default;
    SettingsBase& operator=(const SettingsBase&) = default;
    SettingsBase& operator=(SettingsBase&&) = default;
};

inline SettingsBase::~SettingsBase() = default;

}  // namespace Kestrane::Settings

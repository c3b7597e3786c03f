#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class StringTable;

/// A reference to one entry of a string table together with named variables: the entry's text
/// "Sound {OnOff}" with the variable OnOff = "ON" reads "Sound ON". A placeholder without a
/// variable stays as written; "{{" and "}}" stand for single braces.
class LocalizedString {
public:
    LocalizedString() = default;
    LocalizedString(std::string tableName, std::string entryKey)
        : _tableName(std::move(tableName)), _entryKey(std::move(entryKey)) {}

    const std::string& TableName() const { return _tableName; }
    const std::string& EntryKey() const { return _entryKey; }

    /// Adds the variable, or changes its value.
    void SetVariable(std::string name, std::string value);
    void ClearVariables() { _variables.clear(); }

    /// The entry's text with the variables filled in; the key itself when the table is missing
    /// or has no such entry.
    std::string GetLocalizedString(const StringTable* table) const;
    /// `pattern` with each {name} replaced by the variable's value.
    std::string Format(std::string_view pattern) const;

private:
    const std::string* FindVariable(std::string_view name) const;

    std::string _tableName;
    std::string _entryKey;
    std::vector<std::pair<std::string, std::string>> _variables;
};

}  // namespace Engine

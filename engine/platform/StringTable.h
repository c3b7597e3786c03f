#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// One string table of one locale: its entries (key, localized value) in the file's order.
/// Immutable once loaded; shared by everyone who asked for it.
class StringTable {
public:
    struct Entry {
        std::string key;
        std::string value;
    };

    StringTable(std::string name, std::string locale, std::vector<Entry> entries)
        : _name(std::move(name)), _locale(std::move(locale)), _entries(std::move(entries)) {}

    /// Reads a table file: a JSON object of key -> text, e.g. {"breaking": "Breaking down!"}.
    /// Throws std::runtime_error with the reason when the text is no such object.
    static StringTable Parse(std::string name, std::string locale, std::string_view json);

    const std::string& Name() const { return _name; }
    const std::string& Locale() const { return _locale; }
    const std::vector<Entry>& Entries() const { return _entries; }
    /// The value for the key (the empty key is a key like any other), or none.
    std::optional<std::string> GetEntry(std::string_view key) const;

private:
    std::string _name;
    std::string _locale;
    std::vector<Entry> _entries;
};

}  // namespace Engine

/*
 * Turns a flat JSON object into an ordered list of entries, reporting bad input as
 * std::runtime_error, and looks keys up by linear search.
 */
#include "engine/platform/StringTable.h"

#include "engine/platform/JsonNesting.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace Engine {

StringTable StringTable::Parse(std::string name, std::string locale, std::string_view json) {
    // Runs before the parser, so text it reports is rejected without building a document.
    if (std::optional<std::string> tooDeep = JsonNesting::Problem(json))
        throw std::runtime_error("not a table: " + *tooDeep);
    // ordered_json keeps the file's order; plain nlohmann::json would sort the keys.
    nlohmann::ordered_json document;
    try {
        document = nlohmann::ordered_json::parse(json);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(std::string("not JSON: ") + error.what());
    }
    if (!document.is_object()) throw std::runtime_error("not an object of key -> text");
    std::vector<Entry> entries;
    for (const auto& [key, value] : document.items()) {
        // One value that is not a string, such as {"a": 1}, rejects the whole table.
        if (!value.is_string()) throw std::runtime_error("entry \"" + key + "\" is not a text");
        entries.push_back({key, value.get<std::string>()});
    }
    return StringTable(std::move(name), std::move(locale), std::move(entries));
}

std::optional<std::string> StringTable::GetEntry(std::string_view key) const {
    for (const Entry& entry : _entries) {
        if (entry.key == key) return entry.value;
    }
    return std::nullopt;
}

}  // namespace Engine

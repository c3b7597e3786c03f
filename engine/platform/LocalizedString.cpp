/*
 * Looks up an entry's text by key and fills its {name} placeholders in one left-to-right pass,
 * using a variable list in which SetVariable keeps names unique.
 */
#include "engine/platform/LocalizedString.h"

#include "engine/platform/StringTable.h"

namespace Engine {

void LocalizedString::SetVariable(std::string name, std::string value) {
    for (auto& [existing, existingValue] : _variables) {
        if (existing == name) {
            existingValue = std::move(value);
            return;
        }
    }
    _variables.emplace_back(std::move(name), std::move(value));
}

const std::string* LocalizedString::FindVariable(std::string_view name) const {
    for (const auto& [existing, value] : _variables) {
        if (existing == name) return &value;
    }
    return nullptr;
}

std::string LocalizedString::GetLocalizedString(const StringTable* table) const {
    auto entry = table ? table->GetEntry(_entryKey) : std::nullopt;
    return entry ? Format(*entry) : _entryKey;
}

std::string LocalizedString::Format(std::string_view pattern) const {
    std::string result;
    size_t at = 0;
    while (at < pattern.size()) {
        const char c = pattern[at];
        // Doubled braces are tested before placeholders, so "{{OnOff}}" gives "{OnOff}" even when
        // OnOff is set.
        if ((c == '{' || c == '}') && at + 1 < pattern.size() && pattern[at + 1] == c) {
            result += c;
            at += 2;
            continue;
        }
        size_t close = c == '{' ? pattern.find('}', at + 1) : std::string_view::npos;
        const std::string* value =
            close == std::string_view::npos ? nullptr : FindVariable(pattern.substr(at + 1, close - at - 1));
        // When no variable matches, only the brace is copied and the scan moves on one character,
        // so in "{a {X}" the inner {X} is still replaced. Inserted values are not scanned again.
        if (value) {
            result += *value;
            at = close + 1;
        } else {
            result += c;
            ++at;
        }
    }
    return result;
}

}  // namespace Engine

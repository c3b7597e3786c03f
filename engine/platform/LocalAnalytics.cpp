#include "engine/platform/LocalAnalytics.h"

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// A text that is not valid UTF-8 is mended rather than refused; a non-finite number becomes null.
std::string Serialise(const nlohmann::ordered_json& line) {
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

LocalAnalytics::LocalAnalytics(const std::string& persistentFolder, const std::string& fileName)
    : _file(persistentFolder + "/" + fileName) {}

void LocalAnalytics::LogEvent(std::string_view name, const AnalyticsParameters& parameters) noexcept {
    if (!_enabled) {
        return;
    }
    try {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const AnalyticsParameter& parameter : parameters) {
            std::visit([&](const auto& value) { params[parameter.Name] = value; }, parameter.Value);
        }
        _file.Append(
            Serialise({{"time", JsonLinesFile::UtcTimestamp()}, {"event", name}, {"params", params}}));
    } catch (...) {
        // Out of memory while building the line: the event is dropped rather than thrown into the game.
    }
}

template <class Value>
void LocalAnalytics::WriteSetting(std::string_view setting, const Value& value) noexcept {
    try {
        nlohmann::ordered_json line{{"time", JsonLinesFile::UtcTimestamp()}, {"setting", setting}};
        line["value"] = value;
        _file.Append(Serialise(line));
    } catch (...) {
        // As above: a lost set-up line must not stop the game.
    }
}

void LocalAnalytics::SetCollectionEnabled(bool enabled) noexcept {
    _enabled = enabled;
    WriteSetting("collectionEnabled", enabled);
}

void LocalAnalytics::SetUserId(std::string_view userId) noexcept {
    WriteSetting("userId", userId);
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value) noexcept {
    try {
        WriteSetting("userProperty", nlohmann::ordered_json{{"name", name}, {"value", value}});
    } catch (...) {
        // Out of memory while building the value: the property line is dropped.
    }
}

void LocalAnalytics::SetSessionTimeout(int64_t seconds) noexcept {
    WriteSetting("sessionTimeoutSeconds", seconds);
}

}  // namespace Engine

#include "engine/platform/LocalAnalytics.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// A text that is not valid UTF-8 is mended rather than refused; a non-finite number becomes null.
std::string Serialise(const Json& line) {
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool SameName(const AnalyticsParameter& a, const AnalyticsParameter& b) {
    return a.Name == b.Name;
}

}  // namespace

/// An event's line, written by the JSON library's own serialiser (so that texts and numbers come
/// out as Serialise writes them) into a string kept with its capacity, each text value through one
/// kept JSON text.
struct LocalAnalytics::EventLine {
    using Serializer = nlohmann::detail::serializer<Json>;
    using StringOutput = nlohmann::detail::output_string_adapter<char, std::string>;

    std::mutex mutex;
    std::string line;
    Json text = std::string();
    Serializer serializer{std::make_shared<StringOutput>(line), ' ', Json::error_handler_t::replace};

    EventLine() {
        line.reserve(256);
        text.get_ref<std::string&>().reserve(64);
    }

    void Text(std::string_view value) {
        text.get_ref<std::string&>().assign(value);
        serializer.dump(text, false, false, 0);
    }

    void Value(const AnalyticsValue& value) {
        std::visit(
            [this](const auto& plain) {
                if constexpr (std::is_same_v<std::decay_t<decltype(plain)>, std::string>)
                    Text(plain);
                else
                    serializer.dump(Json(plain), false, false, 0);  // a number or a flag: no storage
            },
            value);
    }

    /// {"time":"...","event":name,"params":{...}}. A name given twice keeps its first place and
    /// its last value, as in a JSON object filled in the parameters' order.
    const std::string& Format(std::string_view name, const AnalyticsParameters& parameters) {
        line.clear();
        line += R"({"time":")";
        JsonLinesFile::AppendUtcTimestamp(line);
        line += R"(","event":)";
        Text(name);
        line += R"(,"params":{)";
        bool first = true;
        for (auto parameter = parameters.begin(); parameter != parameters.end(); ++parameter) {
            auto same = [&](const AnalyticsParameter& other) { return SameName(other, *parameter); };
            if (std::any_of(parameters.begin(), parameter, same)) continue;
            const AnalyticsParameter* last = &*parameter;
            for (auto later = parameter + 1; later != parameters.end(); ++later) {
                if (same(*later)) last = &*later;
            }
            if (!first) line += ',';
            first = false;
            Text(parameter->Name);
            line += ':';
            Value(last->Value);
        }
        line += "}}";
        return line;
    }
};

LocalAnalytics::LocalAnalytics(const std::string& persistentFolder, const std::string& fileName)
    : _file(persistentFolder + "/" + fileName), _eventLine(std::make_unique<EventLine>()) {}

LocalAnalytics::~LocalAnalytics() = default;

void LocalAnalytics::LogEvent(std::string_view name, const AnalyticsParameters& parameters) noexcept {
    if (!_enabled) {
        return;
    }
    try {
        std::lock_guard lock(_eventLine->mutex);
        _file.Append(_eventLine->Format(name, parameters));
    } catch (...) {
        // Out of memory while building the line: the event is dropped rather than thrown into the game.
    }
}

template <class Value>
void LocalAnalytics::WriteSetting(std::string_view setting, const Value& value) noexcept {
    try {
        Json line{{"time", JsonLinesFile::UtcTimestamp()}, {"setting", setting}};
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
        WriteSetting("userProperty", Json{{"name", name}, {"value", value}});
    } catch (...) {
        // Out of memory while building the value: the property line is dropped.
    }
}

void LocalAnalytics::SetSessionTimeout(int64_t seconds) noexcept {
    WriteSetting("sessionTimeoutSeconds", seconds);
}

}  // namespace Engine

#include "engine/platform/LocalCrashReporter.h"

#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// Lines are written as they come; a text that is not valid UTF-8 is mended, not refused.
std::string Serialise(const nlohmann::ordered_json& line) {
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

LocalCrashReporter::LocalCrashReporter(const std::string& persistentFolder, const std::string& fileName)
    : _file(persistentFolder + "/" + fileName) {}

void LocalCrashReporter::RecordError(std::string_view message, std::string_view type,
                                     std::string_view where) noexcept {
    try {
        nlohmann::ordered_json line{
            {"time", JsonLinesFile::UtcTimestamp()}, {"kind", "error"}, {"message", message}};
        if (!type.empty()) {
            line["type"] = type;
        }
        if (!where.empty()) {
            line["where"] = where;
        }
        _file.Append(Serialise(line));
        Engine::Log::Warning(where.empty() ? std::string(message)
                                           : std::string(where) + ": " + std::string(message));
    } catch (...) {
        // Out of memory while building the line: the report is dropped rather than thrown into the game.
    }
}

void LocalCrashReporter::Log(std::string_view line) noexcept {
    try {
        nlohmann::ordered_json entry{
            {"time", JsonLinesFile::UtcTimestamp()}, {"kind", "log"}, {"message", line}};
        _file.Append(Serialise(entry));
    } catch (...) {
        // As above: a lost breadcrumb must not stop the game.
    }
}

}  // namespace Engine

#include "engine/platform/JsonLinesFile.h"

#include "engine/platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

namespace Engine {

JsonLinesFile::JsonLinesFile(std::filesystem::path path) : _path(std::move(path)) {}

void JsonLinesFile::Append(std::string_view line) noexcept {
    try {
        std::lock_guard lock(_mutex);
        if (!TryAppend(line) && !_failureLogged) {
            _failureLogged = true;
            Log::Warning("cannot append to " + _path.string() + "; its lines are dropped");
        }
    } catch (...) {
        // Out of memory while building the warning: dropping the line is all that is left to do.
    }
}

bool JsonLinesFile::TryAppend(std::string_view line) {
    // Non-blocking and regular files only: a named pipe in place of the log must not hang the game.
    int fd = open(_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    std::FILE* file = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? fdopen(fd, "a") : nullptr;
    if (file == nullptr) {
        close(fd);
        return false;
    }
    bool written =
        std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fputc('\n', file) != EOF;
    return std::fclose(file) == 0 && written;
}

std::string JsonLinesFile::UtcTimestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char date[24];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(millis));
    return std::string(date) + fraction;
}

}  // namespace Engine

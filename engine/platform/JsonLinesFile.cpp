#include "engine/platform/JsonLinesFile.h"

#include "engine/platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

JsonLinesFile::~JsonLinesFile() {
    Close();
}

void JsonLinesFile::Close() {
    if (_fd >= 0) close(_fd);
    _fd = -1;
}

bool JsonLinesFile::EnsureOpen() {
    struct stat info {};
    if (_fd >= 0 && fstat(_fd, &info) == 0 && info.st_nlink > 0) return true;
    Close();
    // Non-blocking and regular files only: a named pipe in place of the log must not hang the game.
    _fd = open(_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (_fd < 0) return false;
    if (fstat(_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Close();
        return false;
    }
    return true;
}

bool JsonLinesFile::TryAppend(std::string_view line) {
    if (!EnsureOpen()) return false;
    _buffer.assign(line);
    _buffer.push_back('\n');
    // One write with O_APPEND: the line lands whole at the end, even beside another writer.
    size_t written = 0;
    while (written < _buffer.size()) {
        const ssize_t result = write(_fd, _buffer.data() + written, _buffer.size() - written);
        if (result < 0 && errno == EINTR) continue;
        if (result <= 0) {
            Close();
            return false;
        }
        written += static_cast<size_t>(result);
    }
    return true;
}

std::string JsonLinesFile::UtcTimestamp() {
    std::string stamp;
    AppendUtcTimestamp(stamp);
    return stamp;
}

void JsonLinesFile::AppendUtcTimestamp(std::string& out) {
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
    out += date;
    out += fraction;
}

}  // namespace Engine

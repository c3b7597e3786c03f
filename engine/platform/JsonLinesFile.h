#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace Engine {

/// An append-only file of one JSON document per line, the local stand-in for a service's upload
/// queue. Each line reaches the file in one write before Append returns, so a crash loses at most
/// the line being written. The file stays open between lines (opening and closing it for each
/// line cost a waypoint's frame a tenth of a millisecond); a file deleted meanwhile is made anew.
/// Safe to call from several threads (the analytics set-up completes off the main thread).
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path path);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    /// Appends line (one serialised JSON object, no newline) and a newline. Never throws: a failure
    /// is logged once to the platform log and the line is dropped.
    void Append(std::string_view line) noexcept;

    /// The current time in UTC as ISO 8601 with milliseconds, e.g. "2024-05-01T12:00:00.250Z".
    static std::string UtcTimestamp();
    /// The same appended to `out`, in its spare capacity if it has enough.
    static void AppendUtcTimestamp(std::string& out);

    const std::filesystem::path& Path() const { return _path; }

private:
    bool TryAppend(std::string_view line);
    /// Whether the file is open for appending; opens it (again) when it is not, or was deleted.
    bool EnsureOpen();
    void Close();

    std::filesystem::path _path;
    std::mutex _mutex;
    int _fd = -1;
    std::string _buffer;  // the line and its newline, written at once
    bool _failureLogged = false;
};

}  // namespace Engine

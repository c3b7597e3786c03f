#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// Whole-file text reads with a size limit, and writes that never leave a half-written file.
/// Failures come back as results with a readable message; nothing here throws.
class FileStore {
public:
    /// Files larger than this are treated as unreadable and never read into memory.
    static constexpr std::size_t DefaultMaxBytes = std::size_t{1} << 20;

    enum class ReadStatus { Ok, Missing, Unreadable, TooLarge };

    struct ReadResult {
        ReadStatus Status = ReadStatus::Missing;
        std::string Text;   // the whole file when Status is Ok, else empty
        std::string Error;  // "cannot read PATH: reason" when Status is not Ok
        bool Ok() const { return Status == ReadStatus::Ok; }
    };

    struct WriteResult {
        bool Written = false;
        std::string Error;  // "cannot write PATH: reason" when not written
        bool Ok() const { return Written; }
    };

    /// Regular files only: a named pipe, a device or a folder is Unreadable, and opening one never
    /// blocks.
    static ReadResult ReadText(const std::filesystem::path& path, std::size_t maxBytes = DefaultMaxBytes);

    /// ReadText for the JSON files the game loads: a text nested deeper than JsonNesting::MaxDepth,
    /// which the loaders' recursive readers could not take, is Unreadable too.
    static ReadResult ReadJsonText(const std::filesystem::path& path, std::size_t maxBytes = DefaultMaxBytes);

    /// Writes the text to a temporary file in the same folder, flushes it to the disk and renames it
    /// over path, so a reader (or the next start after a power cut) sees the old file or the new one,
    /// never a mix. On failure the old file is untouched and the temporary file removed. A written
    /// file is then flushed to persistent storage (the browser's, in a web page).
    static WriteResult WriteTextAtomic(const std::filesystem::path& path, std::string_view text);

    /// Removes the temporary files that interrupted WriteTextAtomic calls for path left beside it
    /// ("PATH.tmp-XXXXXX"); returns how many. For the start of a program, while nothing writes path.
    static int RemoveStaleTemporaries(const std::filesystem::path& path);

private:
    static constexpr std::string_view TemporaryMarker = ".tmp-";

    static ReadResult ReadOpenFile(int fd, const std::filesystem::path& path, std::size_t maxBytes);
    static bool IsTemporaryName(std::string_view name, std::string_view prefix);
    static bool WriteAll(int fd, std::string_view text);
    static void SyncFolder(const std::filesystem::path& folder);
};

}  // namespace Engine

#include "engine/platform/FileStore.h"

#include "engine/platform/BuildTarget.h"
#include "engine/platform/JsonNesting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

namespace Engine {

namespace {

std::string ReadError(const std::filesystem::path& path, std::string_view reason) {
    return "cannot read " + path.string() + ": " + std::string(reason);
}

std::string WriteError(const std::filesystem::path& path, std::string_view reason) {
    return "cannot write " + path.string() + ": " + std::string(reason);
}

FileStore::ReadResult Failed(FileStore::ReadStatus status, std::string error) {
    FileStore::ReadResult result;
    result.Status = status;
    result.Error = std::move(error);
    return result;
}

}  // namespace

FileStore::ReadResult FileStore::ReadText(const std::filesystem::path& path, std::size_t maxBytes) {
    // Non-blocking, so a named pipe or a device in place of the file cannot hold the open up for
    // ever; anything but a regular file is then refused below. Regular files ignore the flag.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        int error = errno;
        // ENOTDIR: a parent of the path is a plain file, so the file cannot exist either.
        ReadStatus status =
            (error == ENOENT || error == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Unreadable;
        return Failed(status, ReadError(path, std::strerror(error)));
    }
    ReadResult result = ReadOpenFile(fd, path, maxBytes);
    close(fd);
    return result;
}

FileStore::ReadResult FileStore::ReadJsonText(const std::filesystem::path& path, std::size_t maxBytes) {
    ReadResult result = ReadText(path, maxBytes);
    if (result.Ok()) {
        if (std::optional<std::string> tooDeep = JsonNesting::Problem(result.Text)) {
            return Failed(ReadStatus::Unreadable, ReadError(path, *tooDeep));
        }
    }
    return result;
}

FileStore::ReadResult FileStore::ReadOpenFile(int fd, const std::filesystem::path& path,
                                              std::size_t maxBytes) {
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return Failed(ReadStatus::Unreadable, ReadError(path, std::strerror(errno)));
    }
    if (!S_ISREG(info.st_mode)) {
        return Failed(ReadStatus::Unreadable, ReadError(path, "not a regular file"));
    }
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        return Failed(ReadStatus::TooLarge,
                      ReadError(path, "larger than " + std::to_string(maxBytes) + " bytes"));
    }
    ReadResult result;
    result.Text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < result.Text.size()) {
        ssize_t got = read(fd, result.Text.data() + done, result.Text.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Failed(ReadStatus::Unreadable, ReadError(path, std::strerror(errno)));
        }
        if (got == 0) {
            break;  // the file shrank while we read it: keep what is there
        }
        done += static_cast<std::size_t>(got);
    }
    result.Text.resize(done);
    result.Status = ReadStatus::Ok;
    return result;
}

FileStore::WriteResult FileStore::WriteTextAtomic(const std::filesystem::path& path, std::string_view text) {
    // The temporary file sits beside the target, because rename is atomic only within one file system.
    // The ".tmp-" marker keeps the clean-up at start from taking a player's own file, such as
    // "savegame.json.backup", for a leftover of ours.
    std::string temporary = path.string() + std::string(TemporaryMarker) + "XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return {false, WriteError(path, std::strerror(errno))};
    }
    bool written = WriteAll(fd, text) && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        unlink(temporary.c_str());
        return {false, WriteError(path, std::strerror(error))};
    }
    SyncFolder(path.parent_path());
    BuildTarget::FlushPersistentStorage();
    return {true, {}};
}

int FileStore::RemoveStaleTemporaries(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    const std::string prefix = path.filename().string() + std::string(TemporaryMarker);
    int removed = 0;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::string name = entry->path().filename().string();
        if (IsTemporaryName(name, prefix) && entry->is_regular_file(error) &&
            std::filesystem::remove(entry->path(), error)) {
            ++removed;
        }
    }
    return removed;
}

bool FileStore::IsTemporaryName(std::string_view name, std::string_view prefix) {
    // mkstemp replaces the six X of "PATH.tmp-XXXXXX" with letters and digits.
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) {
        return false;
    }
    for (char c : name.substr(prefix.size())) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

bool FileStore::WriteAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            if (put == 0) {
                errno = EIO;
            }
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

void FileStore::SyncFolder(const std::filesystem::path& folder) {
    // Makes the rename itself survive a power cut. Best effort: the new file is complete either way.
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace Engine

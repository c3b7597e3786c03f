#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

/// A folder of this fuzzing process for the loaders that read files, not texts; each input is
/// written to one file in it. Removed when the process ends normally.
class ScratchFolder {
public:
    static ScratchFolder& Get() {
        static ScratchFolder folder;
        return folder;
    }

    const std::filesystem::path& Path() const { return _path; }

    /// Writes the input as the folder's only file, name, and returns its path.
    std::filesystem::path Write(const std::string& name, const uint8_t* data, size_t size) {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(_path, ignored)) {
            std::filesystem::remove_all(entry.path(), ignored);
        }
        std::filesystem::path file = _path / name;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return file;
    }

private:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrane-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a scratch folder");
        _path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

    std::filesystem::path _path;
};

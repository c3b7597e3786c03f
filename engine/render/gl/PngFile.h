#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Image.h"

namespace Engine {

/// Writes images as PNG files (screenshots, test artefacts).
class PngFile {
public:
    /// The image's rows run from the bottom up; the file's from the top down, as viewers expect.
    /// Returns false with a one-line reason in `error` when the file cannot be written.
    static bool Write(const Image& image, const std::filesystem::path& path, std::string& error);
};

}  // namespace Engine

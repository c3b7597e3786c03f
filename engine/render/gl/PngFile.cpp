#include "engine/render/gl/PngFile.h"

// Private to this file, so another library may carry its own copy of the writer.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace Engine {

bool PngFile::Write(const Image& image, const std::filesystem::path& path, std::string& error) {
    if (image.Width() <= 0 || image.Height() <= 0 ||
        image.Pixels().size() < static_cast<size_t>(image.Width()) * image.Height() * 4) {
        error = "cannot write " + path.string() + ": the image is empty";
        return false;
    }
    stbi_flip_vertically_on_write(1);
    const int stride = image.Width() * 4;
    if (!stbi_write_png(path.string().c_str(), image.Width(), image.Height(), 4, image.Pixels().data(),
                        stride)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace Engine

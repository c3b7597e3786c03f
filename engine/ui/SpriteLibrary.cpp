/*
 * Fills a name-to-image map from a folder of PNG files or from code, and serves lookups from it.
 * Images are held by shared pointers, so one replaced under its name lives on for those still
 * holding it.
 */
#include "engine/ui/SpriteLibrary.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/platform/Log.h"

namespace Engine::UI {
namespace {

// Asking stb for 4 channels makes each pixel 4 bytes whatever the file holds. At width 2 and
// height 3, file row 0 lands at byte 16, the last row.
std::shared_ptr<Engine::Image> Decode(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) return nullptr;
    auto image = std::make_shared<Engine::Image>(width, height);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        // Files run top down, images bottom up.
        std::memcpy(image->Pixels().data() + static_cast<size_t>(height - 1 - row) * rowBytes,
                    pixels + static_cast<size_t>(row) * rowBytes, rowBytes);
    }
    stbi_image_free(pixels);
    return image;
}

}  // namespace

int SpriteLibrary::LoadFolder(const std::filesystem::path& folder) {
    if (!std::filesystem::exists(folder)) return 0;  // a game without any is fine
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        // The comparison is case-sensitive: "a.PNG" is skipped.
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting settles which file wins a shared name. Of a/x.png
    // and b/x.png the second replaces the first, though both are counted.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (auto& file : files) {
        auto image = Decode(file);
        if (!image) {
            Log::Warning("cannot decode the sprite " + file.string() + ": " + stbi_failure_reason());
            continue;
        }
        image->name = file.stem().string();
        Add(image->name, image);
        ++loaded;
    }
    return loaded;
}

void SpriteLibrary::Add(std::string name, std::shared_ptr<const Engine::Image> image) {
    _images[std::move(name)] = std::move(image);
}

std::shared_ptr<const Engine::Image> SpriteLibrary::Get(std::string_view name) {
    if (auto found = _images.find(name); found != _images.end()) return found->second;
    std::string key(name);
    // operator[] adds a missing name as false, so the first miss warns and later ones stay quiet.
    // An image added afterwards is still found above.
    if (!_reportedMissing[key]) {
        _reportedMissing[key] = true;
        Log::Warning("no sprite \"" + key + "\"; drawing solid colour instead");
    }
    return nullptr;
}

}  // namespace Engine::UI

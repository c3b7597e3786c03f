#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Image.h"

namespace Engine::UI {

/// The images canvas Images draw, by name: PNG files from the assets (named by their file name
/// without the extension) and images made by code.
class SpriteLibrary {
public:
    /// Loads every *.png below `folder` (none when it does not exist); a file that cannot be decoded
    /// is reported and left out.
    int LoadFolder(const std::filesystem::path& folder);
    void Add(std::string name, std::shared_ptr<const Engine::Image> image);
    /// The image, or null (reported once per name: the Image draws solid colour instead).
    std::shared_ptr<const Engine::Image> Get(std::string_view name);

private:
    /// Looks a name up as a view, without making a string of it (the canvas asks every frame).
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::shared_ptr<const Engine::Image>, NameHash, std::equal_to<>> _images;
    std::unordered_map<std::string, bool> _reportedMissing;
};

}  // namespace Engine::UI

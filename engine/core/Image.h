#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// Pixels in memory: RGBA, 8 bits a channel, rows from the bottom up (as textures are uploaded).
/// Sprites, the font atlas and screenshots use it; a renderer uploads it and re-uploads when the
/// version changes.
class Image {
public:
    Image() = default;
    Image(int width, int height)
        : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height * 4) {}

    int Width() const { return _width; }
    int Height() const { return _height; }
    std::vector<uint8_t>& Pixels() { return _pixels; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    /// Call after changing the pixels.
    void MarkChanged() { ++_version; }
    uint64_t Version() const { return _version; }

    std::string name;

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    uint64_t _version = 1;
};

}  // namespace Engine

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// Pixels in memory: RGBA, 8 bits a channel, rows from the bottom up (as textures are uploaded).
/// Sprites, the font atlas and screenshots use it; a renderer uploads it and re-uploads when the
/// version changes: only the part changed since the version it has, when the image still knows it
/// (a font atlas gets one glyph at a time).
class Image {
public:
    /// A rectangle of pixels: columns [x, x + width), rows [y, y + height).
    struct Region {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool Empty() const { return width <= 0 || height <= 0; }
    };

    Image() = default;
    Image(int width, int height)
        : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height * 4) {}

    int Width() const { return _width; }
    int Height() const { return _height; }
    std::vector<uint8_t>& Pixels() { return _pixels; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    /// Call after changing the pixels (any of them).
    void MarkChanged() { MarkChanged(Whole()); }
    /// Call after changing the pixels of `region` only.
    void MarkChanged(Region region);
    uint64_t Version() const { return _version; }
    /// The pixels changed since `version` (one this image had): nothing when it is the current
    /// one, the whole image when the changes since are too many to remember.
    Region ChangedSince(uint64_t version) const;

    std::string name;

private:
    /// The changes remembered: the last ones made, each with the version it made.
    static constexpr size_t RememberedChanges = 16;
    struct Change {
        uint64_t version = 0;
        Region region;
    };

    Region Whole() const { return {0, 0, _width, _height}; }

    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    uint64_t _version = 1;
    std::array<Change, RememberedChanges> _changes{};  // by version, in a ring
};

}  // namespace Engine

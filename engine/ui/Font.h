#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Image.h"

namespace Engine::UI {

/// A TrueType face (stb_truetype) and the atlas its glyphs are drawn into on first use, one bitmap
/// per glyph and pixel size. The atlas is an Engine::Image: white, the glyph coverage in alpha. Glyphs
/// are packed on shelves of about their own height, so glyphs of many sizes share it without wasting
/// the room above the small ones. When it is full it starts over and Generation() changes, so layouts
/// made before know they are stale (every text on screen is then laid out and drawn anew in one
/// frame: the canvas keeps zooming texts to a few sizes, see RasterSize, so that this is rare).
/// A font file that cannot be read is reported once and draws nothing.
class Font {
public:
    struct Glyph {
        float advance = 0;         // pixels to the next pen position
        glm::vec2 min{0}, max{0};  // bitmap box from the pen on the baseline, pixels, y up
        glm::vec2 uvMin{0}, uvMax{0};
        bool visible = false;  // has pixels (a space has none)
    };
    struct LineMetrics {
        float ascent = 0;   // pixels above the baseline
        float descent = 0;  // pixels below it (negative)
        float lineGap = 0;
    };

    explicit Font(const std::string& file, int atlasSize = 1024);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    bool IsLoaded() const { return _face != nullptr; }
    const std::string& File() const { return _file; }
    /// For a font size (em) of `pixelSize` pixels.
    LineMetrics Metrics(int pixelSize) const;
    Glyph GetGlyph(char32_t codepoint, int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize) const;
    std::shared_ptr<const Engine::Image> Atlas() const { return _atlas; }
    uint64_t Generation() const { return _generation; }
    /// Glyphs drawn into the atlas since it last started over (spaces and other empty ones too).
    size_t GlyphCount() const { return _glyphs.size(); }

    /// The size a text whose size changes from frame to frame (a zoom) is drawn at, and then scaled
    /// to its own: the smallest of 8 px times a power of the fourth root of 2 (8, 10, 11, 13, 16, 19,
    /// ..., 76, 91, 108, 128) that is not below `pixelSize`, at most MaxZoomRasterSize. So a zoom
    /// from 40 px to 300 px draws its glyphs at seven sizes, not at each of the 260 it passes: below
    /// 128 px shrunk by 16 % at most, above it enlarged (a zoom that large is a passing effect; the
    /// glyphs of a 300 px countdown digit at every size filled the atlas twice in one countdown).
    static constexpr int MaxZoomRasterSize = 128;
    static int RasterSize(int pixelSize);

private:
    struct Face;
    /// One row of the atlas holding glyphs of about one height.
    struct Shelf {
        int y = 0, height = 0, penX = 0;
    };
    bool Pack(int width, int height, int& x, int& y);
    void ClearAtlas();
    const Glyph* FindGlyph(uint64_t key) const;
    Glyph Remember(uint64_t key, const Glyph& glyph);

    std::string _file;
    std::unique_ptr<Face> _face;
    std::shared_ptr<Engine::Image> _atlas;
    // The glyphs drawn into the atlas, by key; a list rather than a map so that an atlas that starts
    // over keeps its storage.
    std::vector<std::pair<uint64_t, Glyph>> _glyphs;
    std::vector<unsigned char> _bitmap;  // one glyph's, while it is drawn into the atlas
    std::vector<Shelf> _shelves;
    int _shelvesTop = 0;  // the height the shelves take from the bottom
    uint64_t _generation = 0;
};

}  // namespace Engine::UI

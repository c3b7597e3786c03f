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
/// per glyph and pixel size. The atlas is an Engine::Image: white, the glyph coverage in alpha. When
/// it is full it starts over and Generation() changes, so layouts made before know they are stale.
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

private:
    struct Face;
    bool Pack(int width, int height, int& x, int& y);
    void ClearAtlas();
    const Glyph* FindGlyph(uint64_t key) const;
    Glyph Remember(uint64_t key, const Glyph& glyph);

    std::string _file;
    std::unique_ptr<Face> _face;
    std::shared_ptr<Engine::Image> _atlas;
    // The glyphs drawn into the atlas, by key; a list rather than a map so that an atlas that starts
    // over (a text zooming through many sizes does that again and again) keeps its storage.
    std::vector<std::pair<uint64_t, Glyph>> _glyphs;
    std::vector<unsigned char> _bitmap;  // one glyph's, while it is drawn into the atlas
    int _penX = 0, _penY = 0, _rowHeight = 0;
    uint64_t _generation = 0;
};

}  // namespace Engine::UI

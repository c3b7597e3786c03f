#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/FileStore.h"
#include "engine/platform/Log.h"

namespace Engine::UI {

struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {

constexpr int GlyphPadding = 1;
/// Room made with the font: all the sizes of the characters the game writes, and the side of the
/// largest glyph the HUD draws.
constexpr size_t GlyphsAhead = 1024;
constexpr size_t ShelvesAhead = 64;
constexpr size_t GlyphPixelsAhead = 160;
/// A glyph goes on a shelf up to this much taller than itself (in 1/4ths) before a new one opens.
constexpr int ShelfSlackQuarters = 5;
/// Font files are a few MiB at most; a larger file is not read into memory.
constexpr std::size_t MaxFontBytes = std::size_t{64} << 20;

uint64_t GlyphKey(char32_t codepoint, int pixelSize) {
    return (static_cast<uint64_t>(pixelSize) << 32) | static_cast<uint64_t>(codepoint);
}

}  // namespace

Font::Font(const std::string& file, int atlasSize) : _file(file) {
    _atlas = std::make_shared<Engine::Image>(atlasSize, atlasSize);
    _atlas->name = "font atlas " + file;
    ClearAtlas();
    // A text that first shows a character (a score's first 9) in the middle of a run draws it into
    // the atlas then: the lists it goes into have room for it from the start.
    _glyphs.reserve(GlyphsAhead);
    _shelves.reserve(ShelvesAhead);
    _bitmap.reserve(GlyphPixelsAhead * GlyphPixelsAhead);
    auto face = std::make_unique<Face>();
    // Through the file store: a named pipe or a device in the font's place must not hang the game.
    FileStore::ReadResult read = FileStore::ReadText(file, MaxFontBytes);
    face->data.assign(read.Text.begin(), read.Text.end());
    const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        Log::Warning("cannot load the font " + file + "; its texts are not drawn");
        return;
    }
    _face = std::move(face);
}

Font::~Font() = default;

void Font::ClearAtlas() {
    // White with no coverage: one pixel set, then copied over the rest in doubling blocks (a byte
    // at a time this took 13 M instructions, most of the frame the atlas filled up in).
    auto& pixels = _atlas->Pixels();
    constexpr unsigned char clear[4] = {255, 255, 255, 0};
    if (pixels.size() >= sizeof clear) {
        std::memcpy(pixels.data(), clear, sizeof clear);
        for (size_t filled = sizeof clear; filled < pixels.size(); filled *= 2)
            std::memcpy(pixels.data() + filled, pixels.data(), std::min(filled, pixels.size() - filled));
    }
    _atlas->MarkChanged();
    _glyphs.clear();
    _shelves.clear();
    _shelvesTop = 0;
    ++_generation;
}

int Font::RasterSize(int pixelSize) {
    constexpr int Smallest = 8;
    if (pixelSize <= Smallest) return std::max(pixelSize, 1);
    const double steps = std::ceil(4 * std::log2(static_cast<double>(pixelSize) / Smallest) - 1e-9);
    const int step = static_cast<int>(std::lround(Smallest * std::exp2(steps / 4)));
    return std::min(std::max(pixelSize, step), MaxZoomRasterSize);
}

Font::LineMetrics Font::Metrics(int pixelSize) const {
    if (!_face) return {};
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&_face->info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForMappingEmToPixels(&_face->info, static_cast<float>(pixelSize));
    return {ascent * scale, descent * scale, lineGap * scale};
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) const {
    if (!_face) return 0;
    const float scale = stbtt_ScaleForMappingEmToPixels(&_face->info, static_cast<float>(pixelSize));
    return stbtt_GetCodepointKernAdvance(&_face->info, static_cast<int>(left), static_cast<int>(right)) *
           scale;
}

bool Font::Pack(int width, int height, int& x, int& y) {
    const int size = _atlas->Width();
    const int paddedWidth = width + GlyphPadding;
    const int paddedHeight = height + GlyphPadding;
    if (paddedWidth > size || paddedHeight > _atlas->Height()) return false;
    for (Shelf& shelf : _shelves) {
        const bool fits =
            shelf.height >= paddedHeight && shelf.height * 4 <= paddedHeight * ShelfSlackQuarters;
        if (fits && shelf.penX + paddedWidth <= size) {
            x = shelf.penX;
            y = shelf.y;
            shelf.penX += paddedWidth;
            return true;
        }
    }
    if (_shelvesTop + paddedHeight > _atlas->Height()) return false;
    _shelves.push_back({_shelvesTop, paddedHeight, paddedWidth});
    x = 0;
    y = _shelvesTop;
    _shelvesTop += paddedHeight;
    return true;
}

Font::Glyph Font::GetGlyph(char32_t codepoint, int pixelSize) {
    if (!_face || pixelSize <= 0) return {};
    const uint64_t key = GlyphKey(codepoint, pixelSize);
    if (const Glyph* found = FindGlyph(key)) return *found;

    const float scale = stbtt_ScaleForMappingEmToPixels(&_face->info, static_cast<float>(pixelSize));
    const int cp = static_cast<int>(codepoint);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&_face->info, cp, &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&_face->info, cp, scale, scale, &x0, &y0, &x1, &y1);
    Glyph glyph;
    glyph.advance = advance * scale;
    const int width = x1 - x0;
    const int height = y1 - y0;
    int atlasX = 0, atlasY = 0;
    if (width > 0 && height > 0) {
        if (!Pack(width, height, atlasX, atlasY)) {
            ClearAtlas();  // full: start over; layouts made earlier see the new generation
            if (!Pack(width, height, atlasX, atlasY)) return Remember(key, glyph);  // larger than the atlas
        }
        std::vector<unsigned char>& bitmap = _bitmap;
        bitmap.resize(static_cast<size_t>(width) * height);
        stbtt_MakeCodepointBitmap(&_face->info, bitmap.data(), width, height, width, scale, scale, cp);
        auto& pixels = _atlas->Pixels();
        const int atlasWidth = _atlas->Width();
        for (int row = 0; row < height; ++row) {
            // The bitmap runs top down, the atlas bottom up.
            const size_t target = (static_cast<size_t>(atlasY + height - 1 - row) * atlasWidth + atlasX) * 4;
            for (int column = 0; column < width; ++column)
                pixels[target + static_cast<size_t>(column) * 4 + 3] =
                    bitmap[static_cast<size_t>(row) * width + column];
        }
        _atlas->MarkChanged({atlasX, atlasY, width, height});  // the renderer uploads just these pixels
        const float size = static_cast<float>(atlasWidth);
        const float heightF = static_cast<float>(_atlas->Height());
        glyph.visible = true;
        glyph.min = {static_cast<float>(x0), static_cast<float>(-y1)};
        glyph.max = {static_cast<float>(x1), static_cast<float>(-y0)};
        glyph.uvMin = {atlasX / size, atlasY / heightF};
        glyph.uvMax = {(atlasX + width) / size, (atlasY + height) / heightF};
    }
    return Remember(key, glyph);
}

const Font::Glyph* Font::FindGlyph(uint64_t key) const {
    auto found = std::lower_bound(_glyphs.begin(), _glyphs.end(), key,
                                  [](const auto& entry, uint64_t wanted) { return entry.first < wanted; });
    return found != _glyphs.end() && found->first == key ? &found->second : nullptr;
}

Font::Glyph Font::Remember(uint64_t key, const Glyph& glyph) {
    auto position = std::lower_bound(_glyphs.begin(), _glyphs.end(), key,
                                     [](const auto& entry, uint64_t wanted) { return entry.first < wanted; });
    _glyphs.insert(position, {key, glyph});
    return glyph;
}

}  // namespace Engine::UI

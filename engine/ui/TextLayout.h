#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextAnchor.h"

namespace Engine::UI {

class Font;

/// Places the glyphs of a text in a box, in pixels: UTF-8 decoding, line breaks at "\n" and (with
/// wrap) between words, kerning, alignment, whole-pixel baselines for crisp glyphs. A layout keeps
/// its working storage (and the result keeps its glyphs' storage) from one text to the next, so
/// laying out a changed HUD text allocates nothing once the storage has grown to its size.
class TextLayout {
public:
    struct Settings {
        std::string_view text;
        int pixelSize = 14;    // em size in pixels
        glm::vec2 boxSize{0};  // pixels
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        float lineSpacing = 1;
    };
    /// One glyph's quad, pixels from the box's bottom-left corner, and its place in the atlas.
    struct GlyphQuad {
        glm::vec2 min, max;
        glm::vec2 uvMin, uvMax;
    };
    struct Result {
        std::vector<GlyphQuad> glyphs;
        glm::vec2 size{0};  // the text block: widest line, lines' height (pixels)
        int lineCount = 0;
    };
    /// What a layout depends on besides the text, to tell when a cached one is still good.
    struct Key {
        int pixelSize = 0;
        glm::vec2 boxSize{0};
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        float lineSpacing = 1;
        const Font* font = nullptr;
        uint64_t fontGeneration = 0;
        bool operator==(const Key&) const = default;
    };

    /// Lays the text out into `result`, replacing what it held.
    void Build(Font& font, const Settings& settings, Result& result);
    /// Decodes into `decoded`, replacing what it held; bad bytes become U+FFFD.
    static void DecodeUtf8(std::string_view text, std::u32string& decoded);

private:
    void Place(Font& font, const Settings& settings, Result& result);

    std::u32string _text;                     // the text being laid out, decoded
    std::vector<std::u32string_view> _lines;  // its lines, in _text
};

}  // namespace Engine::UI

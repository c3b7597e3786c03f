#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace Engine::UI {

/// A copy of the text behind it for readability: one offset copy (Shadow) or four (Outline).
enum class TextEffect { None, Shadow, Outline };

/// A text label (UTF-8) in DejaVu Sans, or DejaVu Sans Bold. Lines break at "\n" and, with `wrap`,
/// between words that would pass the rectangle's width; text past the rectangle is still drawn.
/// fontSize is the em size in canvas units. Text does not catch pointers unless raycastTarget is set.
class Text : public Graphic {
public:
    std::string text;
    int32_t fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1;
    TextEffect effect = TextEffect::None;
    glm::vec4 effectColor{0, 0, 0, 0.5f};
    glm::vec2 effectDistance{1, -1};  // canvas units

    Text() { raycastTarget = false; }

    static void Fields(FieldList<Text> f) {
        Graphic::Fields(f);
        f("text", &Text::text);
        f("fontSize", &Text::fontSize);
        f("alignment", &Text::alignment);
        f("bold", &Text::bold);
        f("wrap", &Text::wrap);
        f("lineSpacing", &Text::lineSpacing);
        f("effect", &Text::effect);
        f("effectColor", &Text::effectColor);
        f("effectDistance", &Text::effectDistance);
    }

private:
    friend class CanvasSystem;
    /// The latest glyph layout, reused while nothing it depends on changes; a copy starts without it.
    /// It has room for a short text from the start, so that a label made when its object is (a
    /// counter, a trick's banner) lays out its first strings, and the longer ones that follow, in
    /// the frames it shows them without taking new memory.
    struct Cache {
        static constexpr size_t ReservedGlyphs = 32;
        Cache() { Reserve(ReservedGlyphs); }
        Cache(const Cache&) { Reserve(ReservedGlyphs); }
        Cache& operator=(const Cache&) = default;
        void Reserve(size_t characters) {
            if (text.capacity() < characters) text.reserve(characters);
            if (result.glyphs.capacity() < characters) result.glyphs.reserve(characters);
        }
        std::string text;
        TextLayout::Key key;
        TextLayout::Result result;
        bool valid = false;
        int pixelSize = 0;    // the size it was last drawn at, to tell a zoom from a steady text
        int steadyDraws = 0;  // draws at that size in a row
    };
    Cache _cache;
};

}  // namespace Engine::UI

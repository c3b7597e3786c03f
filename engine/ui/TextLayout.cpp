/*
 * Turns a UTF-8 string into positioned glyph quads. Build runs Place, which decodes into _text,
 * cuts that at newlines and spaces into _lines, then walks the lines top to bottom with a pen, y
 * pointing up. The lines are views into _text, so _text must not change until the last quad is
 * made. Both buffers are reused by the next call, so one layout object serves one Build at a time.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace Engine::UI {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// Kerning is added between neighbours only, exactly as Place advances its pen. The two sums must
// stay alike, or centred and right-aligned lines shift from their place.
float LineWidth(Font& font, std::u32string_view line, int pixelSize) {
    float width = 0;
    for (size_t index = 0; index < line.size(); ++index) {
        width += font.GetGlyph(line[index], pixelSize).advance;
        if (index + 1 < line.size()) width += font.Kerning(line[index], line[index + 1], pixelSize);
    }
    return width;
}

/// Breaks a paragraph into lines no wider than `width` where spaces allow (a longer word keeps its
/// own line). A line is a stretch of the paragraph: the words it joins are those with their single
/// spaces between, and a break drops the space it falls on.
void WrapParagraph(Font& font, std::u32string_view paragraph, int pixelSize, float width, bool wrap,
                   std::vector<std::u32string_view>& lines) {
    if (!wrap) {
        lines.push_back(paragraph);
        return;
    }
    size_t lineStart = 0, lineEnd = 0;  // the line so far; it ends at the space before the next word
    size_t start = 0;
    // With room for five characters, "aa bb cc" first holds [0,2), then grows to [0,5). The
    // candidate [0,8) is too wide, so [0,5) is pushed and the line restarts at 6, giving "aa bb"
    // and "cc".
    while (start <= paragraph.size()) {
        const size_t end = paragraph.find(U' ', start);
        const size_t wordEnd = end == std::u32string_view::npos ? paragraph.size() : end;
        const bool lineEmpty = lineStart == lineEnd;
        // The line, a space and the word; or the word alone.
        const size_t candidateStart = lineEmpty ? start : lineStart;
        const std::u32string_view candidate = paragraph.substr(candidateStart, wordEnd - candidateStart);
        // An empty line takes its word whatever the width; breaking there would push a blank line
        // and gain no room.
        if (!lineEmpty && LineWidth(font, candidate, pixelSize) > width) {
            lines.push_back(paragraph.substr(lineStart, lineEnd - lineStart));
            lineStart = start;
        } else {
            lineStart = candidateStart;
        }
        lineEnd = wordEnd;
        if (end == std::u32string_view::npos) break;
        start = end + 1;
    }
    // The last line is pushed even when empty, so a blank paragraph still takes up a line.
    lines.push_back(paragraph.substr(lineStart, lineEnd - lineStart));
}

}  // namespace

void TextLayout::DecodeUtf8(std::string_view text, std::u32string& decoded) {
    decoded.clear();
    // Each pass consumes at least one byte per code point, so the byte count is enough room.
    decoded.reserve(text.size());
    for (size_t index = 0; index < text.size();) {
        const auto lead = static_cast<unsigned char>(text[index]);
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        // A stray continuation byte, or a sequence running past the end, costs one byte and yields
        // one replacement. This check also keeps the loop below inside the text.
        if (extra < 0 || (extra > 0 && index + extra >= text.size())) {
            decoded.push_back(Replacement);
            ++index;
            continue;
        }
        // The mask strips the length bits from the lead byte. For C3 A9, extra is 1, C3 & 1F gives
        // 3, and 3 << 6 | 29 gives E9, the letter é.
        char32_t codepoint = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int follow = 1; follow <= extra; ++follow) {
            const auto next = static_cast<unsigned char>(text[index + follow]);
            valid &= (next & 0xC0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        decoded.push_back(valid ? codepoint : Replacement);
        // After a bad sequence only the lead is skipped, so a valid character right behind it is
        // still decoded.
        index += valid ? extra + 1 : 1;
    }
}

void TextLayout::Build(Font& font, const Settings& settings, Result& result) {
    // Read before placing, because both measuring and placing fetch glyphs and can restart the
    // atlas.
    const uint64_t generation = font.Generation();
    Place(font, settings, result);
    // The atlas filled up and started over halfway: the earlier glyphs moved. Once more, now it has room.
    if (font.Generation() != generation) Place(font, settings, result);
}

void TextLayout::Place(Font& font, const Settings& settings, Result& result) {
    result.glyphs.clear();
    result.size = glm::vec2(0);
    result.lineCount = 0;
    // The result is already cleared here, so an unloaded font or empty text leaves no glyphs, zero
    // size and zero lines.
    if (!font.IsLoaded() || settings.text.empty()) return;
    DecodeUtf8(settings.text, _text);
    const std::u32string_view text = _text;
    const int size = std::max(1, settings.pixelSize);

    std::vector<std::u32string_view>& lines = _lines;
    lines.clear();
    size_t start = 0;
    while (true) {
        size_t end = text.find(U'\n', start);
        std::u32string_view paragraph =
            text.substr(start, end == std::u32string_view::npos ? end : end - start);
        WrapParagraph(font, paragraph, size, settings.boxSize.x, settings.wrap, lines);
        if (end == std::u32string_view::npos) break;
        start = end + 1;
    }

    const Font::LineMetrics metrics = font.Metrics(size);
    const float lineHeight = (metrics.ascent - metrics.descent + metrics.lineGap) * settings.lineSpacing;
    // Line spacing applies between lines, not after the last. Ascent 12, descent -3, gap 1 and
    // spacing 1 give a line height of 16, so three lines take 2 * 16 + 15 = 47. There is at least
    // one line here, so size() - 1 cannot wrap around.
    const float blockHeight =
        lineHeight * static_cast<float>(lines.size() - 1) + (metrics.ascent - metrics.descent);
    // Relies on the enum's order: MiddleRight is 5, so column 2 and row 1.
    const int column = static_cast<int>(settings.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(settings.alignment) / 3;     // upper, middle, lower
    const float top = row == 0   ? settings.boxSize.y
                      : row == 1 ? (settings.boxSize.y + blockHeight) / 2
                                 : blockHeight;
    result.lineCount = static_cast<int>(lines.size());
    result.size.y = blockHeight;
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::u32string_view line = lines[index];
        const float width = LineWidth(font, line, size);
        result.size.x = std::max(result.size.x, width);
        float penX = column == 0   ? 0
                     : column == 1 ? (settings.boxSize.x - width) / 2
                                   : settings.boxSize.x - width;
        // Centring can land on half a pixel. A line wider than the box gets a negative start when
        // centred or right-aligned.
        penX = std::round(penX);
        const float baseline = std::round(top - metrics.ascent - lineHeight * static_cast<float>(index));
        for (size_t at = 0; at < line.size(); ++at) {
            const Font::Glyph glyph = font.GetGlyph(line[at], size);
            if (glyph.visible) {
                const glm::vec2 pen{penX, baseline};
                result.glyphs.push_back({pen + glyph.min, pen + glyph.max, glyph.uvMin, glyph.uvMax});
            }
            // Invisible glyphs such as spaces add no quad but still move the pen.
            penX += glyph.advance;
            if (at + 1 < line.size()) penX += font.Kerning(line[at], line[at + 1], size);
        }
    }
}

}  // namespace Engine::UI

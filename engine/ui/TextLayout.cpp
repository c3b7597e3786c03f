#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace Engine::UI {
namespace {

constexpr char32_t Replacement = 0xFFFD;

float LineWidth(Font& font, std::u32string_view line, int pixelSize) {
    float width = 0;
    for (size_t index = 0; index < line.size(); ++index) {
        width += font.GetGlyph(line[index], pixelSize).advance;
        if (index + 1 < line.size()) width += font.Kerning(line[index], line[index + 1], pixelSize);
    }
    return width;
}

/// Breaks a paragraph into lines no wider than `width` where spaces allow (a longer word keeps its
/// own line).
void WrapParagraph(Font& font, std::u32string_view paragraph, int pixelSize, float width, bool wrap,
                   std::vector<std::u32string>& lines) {
    if (!wrap) {
        lines.emplace_back(paragraph);
        return;
    }
    std::u32string line;
    size_t start = 0;
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(U' ', start);
        std::u32string_view word =
            paragraph.substr(start, end == std::u32string_view::npos ? end : end - start);
        std::u32string candidate = line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
        if (!line.empty() && LineWidth(font, candidate, pixelSize) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = std::move(candidate);
        }
        if (end == std::u32string_view::npos) break;
        start = end + 1;
    }
    lines.push_back(line);
}

}  // namespace

std::u32string TextLayout::DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    decoded.reserve(text.size());
    for (size_t index = 0; index < text.size();) {
        const auto lead = static_cast<unsigned char>(text[index]);
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        if (extra < 0 || (extra > 0 && index + extra >= text.size())) {
            decoded.push_back(Replacement);
            ++index;
            continue;
        }
        char32_t codepoint = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int follow = 1; follow <= extra; ++follow) {
            const auto next = static_cast<unsigned char>(text[index + follow]);
            valid &= (next & 0xC0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        decoded.push_back(valid ? codepoint : Replacement);
        index += valid ? extra + 1 : 1;
    }
    return decoded;
}

TextLayout::Result TextLayout::Build(Font& font, const Settings& settings) {
    const uint64_t generation = font.Generation();
    Result result = Place(font, settings);
    // The atlas filled up and started over halfway: the earlier glyphs moved. Once more, now it has room.
    if (font.Generation() != generation) result = Place(font, settings);
    return result;
}

TextLayout::Result TextLayout::Place(Font& font, const Settings& settings) {
    Result result;
    if (!font.IsLoaded() || settings.text.empty()) return result;
    const std::u32string text = DecodeUtf8(settings.text);
    const int size = std::max(1, settings.pixelSize);

    std::vector<std::u32string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find(U'\n', start);
        std::u32string_view paragraph =
            std::u32string_view(text).substr(start, end == std::u32string::npos ? end : end - start);
        WrapParagraph(font, paragraph, size, settings.boxSize.x, settings.wrap, lines);
        if (end == std::u32string::npos) break;
        start = end + 1;
    }

    const Font::LineMetrics metrics = font.Metrics(size);
    const float lineHeight = (metrics.ascent - metrics.descent + metrics.lineGap) * settings.lineSpacing;
    const float blockHeight =
        lineHeight * static_cast<float>(lines.size() - 1) + (metrics.ascent - metrics.descent);
    const int column = static_cast<int>(settings.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(settings.alignment) / 3;     // upper, middle, lower
    const float top = row == 0   ? settings.boxSize.y
                      : row == 1 ? (settings.boxSize.y + blockHeight) / 2
                                 : blockHeight;
    result.lineCount = static_cast<int>(lines.size());
    result.size.y = blockHeight;
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::u32string& line = lines[index];
        const float width = LineWidth(font, line, size);
        result.size.x = std::max(result.size.x, width);
        float penX = column == 0   ? 0
                     : column == 1 ? (settings.boxSize.x - width) / 2
                                   : settings.boxSize.x - width;
        penX = std::round(penX);
        const float baseline = std::round(top - metrics.ascent - lineHeight * static_cast<float>(index));
        for (size_t at = 0; at < line.size(); ++at) {
            const Font::Glyph glyph = font.GetGlyph(line[at], size);
            if (glyph.visible) {
                const glm::vec2 pen{penX, baseline};
                result.glyphs.push_back({pen + glyph.min, pen + glyph.max, glyph.uvMin, glyph.uvMax});
            }
            penX += glyph.advance;
            if (at + 1 < line.size()) penX += font.Kerning(line[at], line[at + 1], size);
        }
    }
    return result;
}

}  // namespace Engine::UI

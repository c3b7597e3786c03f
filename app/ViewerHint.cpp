#include "app/ViewerHint.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/CanvasSystem.h"

namespace Kestrane::App {
namespace {

constexpr float Margin = 10;
constexpr float Padding = 8;
constexpr float TopShare = 0.25f;  // of the screen's height, above the hint
constexpr glm::vec4 BoxColor{0.05f, 0.05f, 0.08f, 0.6f};
constexpr glm::vec4 TextColor{1.0f, 1.0f, 1.0f, 0.95f};

}  // namespace

ViewerHint::ViewerHint() : _font(Engine::UI::CanvasSystem::RegularFontFile, 256) {}

void ViewerHint::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color) {
    const auto first = static_cast<uint32_t>(_list.vertices.size());
    // As the canvas lays its quads: the corners' texture coordinates run with their positions.
    _list.vertices.push_back({min, uvMin, color});
    _list.vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
    _list.vertices.push_back({max, uvMax, color});
    _list.vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
    for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) _list.indices.push_back(first + corner);
}

void ViewerHint::Show(const std::vector<std::string>& lines, glm::vec2 screen, Place place) {
    if (lines == _shown && screen == _screen && place == _place && _font.Generation() == _generation) return;
    _shown = lines;
    _screen = screen;
    _place = place;
    _list.Clear();
    _list.screenSize = screen;
    if (!_font.IsLoaded() || lines.empty()) return;

    const Engine::UI::Font::LineMetrics metrics = _font.Metrics(PixelSize);
    const float lineHeight = std::round(metrics.ascent - metrics.descent + metrics.lineGap);
    float width = 0;
    for (const std::string& line : lines) {
        float lineWidth = 0;
        for (char character : line)
            lineWidth += _font.GetGlyph(static_cast<unsigned char>(character), PixelSize).advance;
        width = std::max(width, lineWidth);
    }
    const float height = lineHeight * static_cast<float>(lines.size()) + 2 * Padding;
    // Canvas pixels count upwards from the bottom. During a run: below the HUD's score panel (the top fifth
    // of the screen) and above the left steering button, where the run's own displays leave the picture free.
    // Over the end screen: at the bottom edge, below its results and button.
    const float top = place == Place::BelowScorePanel ? std::round(screen.y * (1.0f - TopShare))
                                                      : std::round(Margin + height);
    AddQuad({Margin, top - height}, {Margin + width + 2 * Padding, top}, {0, 0}, {0, 0}, BoxColor);
    _list.commands.push_back({nullptr, 0, static_cast<uint32_t>(_list.indices.size())});

    const auto firstText = static_cast<uint32_t>(_list.indices.size());
    for (size_t row = 0; row < lines.size(); ++row) {
        glm::vec2 pen{Margin + Padding,
                      std::round(top - Padding - metrics.ascent - lineHeight * static_cast<float>(row))};
        for (char character : lines[row]) {
            const Engine::UI::Font::Glyph glyph =
                _font.GetGlyph(static_cast<unsigned char>(character), PixelSize);
            if (glyph.visible) AddQuad(pen + glyph.min, pen + glyph.max, glyph.uvMin, glyph.uvMax, TextColor);
            pen.x += glyph.advance;
        }
    }
    _list.commands.push_back(
        {_font.Atlas(), firstText, static_cast<uint32_t>(_list.indices.size()) - firstText});
    _generation = _font.Generation();
}

}  // namespace Kestrane::App

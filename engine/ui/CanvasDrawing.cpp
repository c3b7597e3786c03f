// CanvasSystem: the draw list of the laid-out canvases (images, filled images, texts and particle
// effects), and the particle effects' simulation.

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticle.h"

namespace Engine::UI {
namespace {

/// Draws at one size in a row before a text that changed size counts as settled (a quarter second).
constexpr int SteadyDraws = 15;

}  // namespace

void CanvasSystem::Render() {
    if (_fillsDrawList)
        BuildDrawList();
    else
        LayOut();
}

void CanvasSystem::Animate(float deltaSeconds) {
    for (const Element& element : _elements) {
        Graphic* graphic = element.alive.Get();
        if (auto* particles = graphic ? graphic->As<UIParticle>() : nullptr)
            particles->Simulate(deltaSeconds, element.frame.rectMin, element.frame.rectSize);
    }
}

void CanvasSystem::BuildDrawList() {
    const uint64_t regular = _regular->Generation();
    const uint64_t bold = _bold->Generation();
    BuildOnce();
    // A font atlas that filled up and started over moved the glyphs of texts laid out before it.
    if (_regular->Generation() != regular || _bold->Generation() != bold) BuildOnce();
}

void CanvasSystem::BuildOnce() {
    LayOut();
    _drawList.Clear();
    const std::vector<Canvas*>& roots = RootCanvases();
    _drawList.screenSize = _screenSize.x > 0 && _screenSize.y > 0 ? _screenSize
                           : roots.empty()                        ? glm::vec2(0)
                                                                  : roots.front()->referenceResolution;
    for (const Element& element : _elements) {
        if (auto* image = element.graphic->As<Image>())
            AddImage(*image, element.frame);
        else if (auto* text = element.graphic->As<Text>())
            AddText(*text, element.frame);
        else if (auto* particles = element.graphic->As<UIParticle>())
            AddParticles(*particles, element.frame);
    }
}

void CanvasSystem::AddQuad(const std::shared_ptr<const Engine::Image>& texture, const Frame& frame,
                           glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                           const glm::vec4& color, const GlyphOutline* outline) {
    auto& list = _drawList;
    const auto first = static_cast<uint32_t>(list.vertices.size());
    const GlyphOutline none{glm::vec4(0), glm::vec2(0), glm::vec4(0)};
    const GlyphOutline& extra = outline ? *outline : none;
    auto corner = [&](glm::vec2 local, glm::vec2 uv) {
        list.vertices.push_back({frame.Map(local), uv, color, extra.color, extra.offset, extra.box});
    };
    corner(min, uvMin);
    corner({min.x, max.y}, {uvMin.x, uvMax.y});
    corner(max, uvMax);
    corner({max.x, min.y}, {uvMax.x, uvMin.y});
    const UiDrawKind kind = outline ? UiDrawKind::OutlinedGlyphs : UiDrawKind::Plain;
    if (list.commands.empty() || list.commands.back().texture != texture || list.commands.back().kind != kind)
        list.commands.push_back({texture, static_cast<uint32_t>(list.indices.size()), 0, kind});
    for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(first + corner);
    list.commands.back().indexCount += 6;
}

void CanvasSystem::AddImage(const Image& image, const Frame& frame) {
    glm::vec4 color = image.color;
    color.a *= frame.alpha;
    if (color.a <= 0) return;
    auto texture = image.sprite.empty() ? nullptr : _sprites.Get(image.sprite);
    glm::vec2 min = frame.rectMin;
    glm::vec2 max = frame.rectMin + frame.rectSize;
    glm::vec2 uvMin(0), uvMax(1);
    if (image.imageType == ImageType::Filled) {
        const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (amount <= 0) return;
        const int axis = image.fillMethod == FillMethod::Horizontal ? 0 : 1;
        if (image.fillOrigin == 0) {
            max[axis] = min[axis] + frame.rectSize[axis] * amount;
            uvMax[axis] = amount;
        } else {
            min[axis] = max[axis] - frame.rectSize[axis] * amount;
            uvMin[axis] = 1 - amount;
        }
    }
    AddQuad(texture, frame, min, max, uvMin, uvMax, color);
}

void CanvasSystem::AddParticles(const UIParticle& particles, const Frame& frame) {
    const glm::vec2 half(particles.startSize / 2);
    for (const UIParticle::Particle& particle : particles.Particles()) {
        const float life = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
        glm::vec4 color = particles.color + (particles.endColor - particles.color) * life;
        color.a *= frame.alpha;
        if (color.a <= 0) continue;
        AddQuad(nullptr, frame, particle.position - half, particle.position + half, glm::vec2(0),
                glm::vec2(1), color);
    }
}

void CanvasSystem::AddText(Text& text, const Frame& frame) {
    // Room for the string in its layout cache from the first frame the text is in a canvas (the
    // frame it comes into play), not from the frame it first shows (a title fading in).
    text._cache.Reserve(text.text.size());
    glm::vec4 color = text.color;
    color.a *= frame.alpha;
    const float pixelsX = glm::length(frame.axisX);
    const float pixelsY = glm::length(frame.axisY);
    if (color.a <= 0 || text.text.empty() || pixelsX <= 1e-4f || pixelsY <= 1e-4f) return;
    Font& font = text.bold ? *_bold : *_regular;
    Text::Cache& cache = text._cache;
    // A text whose size changed within its last SteadyDraws draws is zooming: its glyphs come from
    // one of a few raster sizes, scaled (drawing every size it passes would fill the atlas in
    // seconds and cost a frame a glyph rasterising each). A text that keeps its size (from its first
    // draw on, or once a zoom has settled) is drawn at it exactly.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * pixelsY)));
    if (cache.pixelSize != pixelSize) {
        cache.steadyDraws = cache.pixelSize == 0 ? SteadyDraws : 0;
        cache.pixelSize = pixelSize;
    } else if (cache.steadyDraws < SteadyDraws) {
        ++cache.steadyDraws;
    }
    const bool zooming = cache.steadyDraws < SteadyDraws;
    const int rasterSize = zooming ? Font::RasterSize(pixelSize) : pixelSize;
    const float toRaster = static_cast<float>(rasterSize) / static_cast<float>(pixelSize);
    const glm::vec2 rasterPixels = glm::vec2(pixelsX, pixelsY) * toRaster;  // raster pixels a unit
    TextLayout::Key key{
        rasterSize,       frame.rectSize * rasterPixels, text.alignment, text.wrap, text.lineSpacing, &font,
        font.Generation()};
    if (!cache.valid || !(cache.key == key) || cache.text != text.text) {
        _textLayout.Build(font,
                          {text.text, key.pixelSize, key.boxSize, key.alignment, key.wrap, key.lineSpacing},
                          cache.result);
        key.fontGeneration = font.Generation();
        cache.key = key;
        cache.text = text.text;
        cache.valid = true;
    }
    const glm::vec2 toLocal = 1.0f / rasterPixels;
    auto drawGlyphs = [&](glm::vec2 offset, const glm::vec4& tint) {
        for (const TextLayout::GlyphQuad& glyph : cache.result.glyphs) {
            AddQuad(font.Atlas(), frame, frame.rectMin + glyph.min * toLocal + offset,
                    frame.rectMin + glyph.max * toLocal + offset, glyph.uvMin, glyph.uvMax, tint);
        }
    };
    glm::vec4 effectColor = text.effectColor;
    effectColor.a *= color.a;
    const glm::vec2 distance = text.effectDistance;
    if (text.effect == TextEffect::Shadow) drawGlyphs(distance, effectColor);
    if (text.effect == TextEffect::Outline && effectColor.a > 0) {
        // The four copies of the outline read in the glyph's own quad: on a software rasteriser each
        // pixel drawn costs about the same whatever it reads, and these were a third of the canvas's.
        const bool apart = GrownGlyphsApart(text, glm::abs(distance) * rasterPixels);
        AddOutlinedGlyphs(text, font, frame, toLocal, apart ? color : glm::vec4(0), effectColor, distance);
        if (apart) return;
    }
    drawGlyphs({0, 0}, color);
}

void CanvasSystem::AddOutlinedGlyphs(const Text& text, const Font& font, const Frame& frame,
                                     glm::vec2 toLocal, const glm::vec4& fill, const glm::vec4& outline,
                                     glm::vec2 distance) {
    const glm::vec2 grow = glm::abs(distance);
    for (const TextLayout::GlyphQuad& glyph : text._cache.result.glyphs) {
        const glm::vec2 min = frame.rectMin + glyph.min * toLocal;
        const glm::vec2 max = frame.rectMin + glyph.max * toLocal;
        if (max.x <= min.x || max.y <= min.y) continue;
        const glm::vec2 uvPerUnit = (glyph.uvMax - glyph.uvMin) / (max - min);
        const GlyphOutline style{outline, distance * uvPerUnit,
                                 glm::vec4(glyph.uvMin.x, glyph.uvMin.y, glyph.uvMax.x, glyph.uvMax.y)};
        AddQuad(font.Atlas(), frame, min - grow, max + grow, glyph.uvMin - grow * uvPerUnit,
                glyph.uvMax + grow * uvPerUnit, fill, &style);
    }
}

bool CanvasSystem::GrownGlyphsApart(const Text& text, glm::vec2 margin) {
    // Texts are short; a long one is drawn in two passes rather than compared glyph by glyph.
    constexpr size_t MostCompared = 64;
    const auto& glyphs = text._cache.result.glyphs;
    if (glyphs.size() > MostCompared) return false;
    for (size_t later = 1; later < glyphs.size(); ++later) {
        const glm::vec2 min = glyphs[later].min - margin;
        const glm::vec2 max = glyphs[later].max + margin;
        for (size_t earlier = 0; earlier < later; ++earlier) {
            const auto& other = glyphs[earlier];
            if (min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y)
                return false;
        }
    }
    return true;
}

}  // namespace Engine::UI

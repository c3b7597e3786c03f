#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/Image.h"

namespace Engine {

/// One corner of a canvas quad: position in screen pixels ((0, 0) at the bottom left), texture
/// coordinate, and a colour that multiplies the texture (straight alpha). The outline fields count
/// only in an outlined glyph's quad (see UiDrawKind::OutlinedGlyphs).
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec4 outlineColor{0};
    glm::vec2 outlineOffset{0};  // texture coordinates from the glyph to each of its four copies
    glm::vec4 glyphBox{0};       // the glyph's own texture rectangle: min u, min v, max u, max v
};

/// How a command's triangles read their texture.
enum class UiDrawKind {
    /// The texture times the vertex colour.
    Plain,
    /// Text glyphs with an outline, each quad grown by the outline's offset: the glyph's coverage
    /// (alpha) in the vertex colour over four copies of it, moved diagonally by the outline offset,
    /// in the outline colour; one quad draws what five drawn one over the other would (the four
    /// copies, then the glyph). A vertex colour with no alpha draws the copies alone.
    OutlinedGlyphs,
};

/// A run of triangles drawn with one texture; no texture means solid colour (texture read as white).
struct UiDrawCommand {
    std::shared_ptr<const Image> texture;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    UiDrawKind kind = UiDrawKind::Plain;
};

/// What the canvases want drawn this frame, in order, over the 3-D scene and after any full-screen
/// passes. Built by the canvas system each frame; drawn by the renderer (alpha blended, no depth).
struct UiDrawList {
    glm::vec2 screenSize{0.0f};
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace Engine

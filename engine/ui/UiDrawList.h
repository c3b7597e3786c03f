#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/Image.h"

namespace Engine {

/// One corner of a canvas quad: position in screen pixels ((0, 0) at the bottom left), texture
/// coordinate, and a colour that multiplies the texture (straight alpha).
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

/// A run of triangles drawn with one texture; no texture means solid colour (texture read as white).
struct UiDrawCommand {
    std::shared_ptr<const Image> texture;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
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

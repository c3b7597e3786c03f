#pragma once

#include <GLES3/gl3.h>

#include <glm/vec2.hpp>

#include "engine/render/gl/GlProgram.h"

namespace Engine {

class ScreenEffects;

/// The full-screen passes: while active, the scene is drawn into an image of the drawable's size,
/// which is then drawn to the screen through the tint and grey-scale shader.
class GlScreenPass {
public:
    GlScreenPass();
    ~GlScreenPass();
    GlScreenPass(const GlScreenPass&) = delete;
    GlScreenPass& operator=(const GlScreenPass&) = delete;

    /// Makes the offscreen image (resized as needed) the target of the scene.
    void Begin(glm::ivec2 size);
    /// Draws the image to the window's framebuffer through the effects.
    void End(const ScreenEffects& effects);

private:
    void Resize(glm::ivec2 size);

    GlProgram _program;
    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
    GLuint _emptyVertexArray = 0;
    glm::ivec2 _size{0};
};

}  // namespace Engine

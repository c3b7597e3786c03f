/*
 * Takes the scene's drawing into an offscreen image and then draws that image to framebuffer 0
 * through a tint, channel mix and grey-scale shader. A frame calls Begin, draws its scene, then
 * calls End; the image and its depth buffer are rebuilt only when the size changes. Neither call
 * sets the viewport, so it has to match the size already.
 */
#include "engine/render/gl/GlScreenPass.h"

#include <glm/common.hpp>
#include <stdexcept>

#include "engine/render/ScreenEffects.h"
#include "engine/render/gl/GlShaders.h"

namespace Engine {

GlScreenPass::GlScreenPass() : _program(GlShaders::FullScreenVertex, GlShaders::ScreenEffectsFragment) {
    glGenFramebuffers(1, &_framebuffer);
    glGenTextures(1, &_color);
    glGenRenderbuffers(1, &_depth);
    glGenVertexArrays(1, &_emptyVertexArray);
}

GlScreenPass::~GlScreenPass() {
    glDeleteVertexArrays(1, &_emptyVertexArray);
    glDeleteRenderbuffers(1, &_depth);
    glDeleteTextures(1, &_color);
    glDeleteFramebuffers(1, &_framebuffer);
}

void GlScreenPass::Resize(glm::ivec2 size) {
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists and the default minifying filter wants mipmaps, so a filter must be set;
    // nearest copies one pixel to one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the driver cannot render into an offscreen image");
    // Stored only after the check passes, so a failed size is tried again at the next Begin.
    _size = size;
}

void GlScreenPass::Begin(glm::ivec2 size) {
    if (size != _size) Resize(size);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void GlScreenPass::End(const ScreenEffects& effects) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Depth and blending go off so that the image replaces every pixel, and they stay off
    // afterwards.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    _program.Use();
    _program.Set("uImage", 0);
    _program.Set("uTint", effects.tintColor);
    _program.Set("uTintStrength", glm::clamp(effects.tintStrength, 0.0f, 1.0f));
    _program.Set("uChannelWeights", effects.channelWeights);
    _program.Set("uChannelMix", glm::clamp(effects.channelMix, 0.0f, 1.0f));
    _program.Set("uGrayscale", glm::clamp(effects.grayscaleAmount, 0.0f, 1.0f));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _color);
    glBindVertexArray(_emptyVertexArray);
    // The vertex array is empty: the three vertices carry no attributes.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace Engine

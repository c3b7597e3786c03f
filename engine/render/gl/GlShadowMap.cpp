/*
 * Renders scene depth from a light into a square texture that later passes can sample for shadows.
 * The constructor makes the texture and a depth-only framebuffer once. Each pass then runs Begin,
 * one Draw per caster, and End. Begin computes both matrices from the light and camera, and they
 * stay readable through the accessors until the next Begin.
 */
#include "engine/render/gl/GlShadowMap.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/gl/GlGeometry.h"

namespace Engine {
namespace {

constexpr const char* DepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProjection;
uniform mat4 uModel;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

constexpr const char* DepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Casters this far behind the box's centre along the light still throw their shadow into it.
constexpr float DepthReach = 200.0f;

}  // namespace

GlShadowMap::GlShadowMap() : _program(DepthVertex, DepthFragment) {
    glGenTextures(1, &_depth);
    glBindTexture(GL_TEXTURE_2D, _depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, Size, Size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns how lit a point is, not its depth. OpenGL ES 3.0
    // permits linear filtering of a depth texture only in this mode.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) throw std::runtime_error("the driver cannot render a shadow map");
}

GlShadowMap::~GlShadowMap() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteTextures(1, &_depth);
}

void GlShadowMap::Begin(const Light& light, const Camera& camera) {
    // The box reaches extent to each side of its centre. The minimum of 1 keeps the box and the
    // texel size above zero when shadowDistance is zero or negative.
    const float extent = std::max(light.shadowDistance, 1.0f);
    const glm::vec3 direction = glm::normalize(light.Direction());
    // A light pointing almost straight up or down is nearly parallel to the Y axis, and lookAt's
    // cross product would collapse, so Z serves as up there.
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The box's centre half its size ahead of the camera, snapped to whole texels in light space.
    glm::vec3 center = camera.transform().Position() + camera.transform().Forward() * (extent * 0.5f);
    // The eye stays at the world origin, so this view only rotates. If it moved with the camera,
    // the texel grid would move too and snapping would achieve nothing.
    const glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), direction, up);
    glm::vec3 inLight = glm::vec3(lightView * glm::vec4(center, 1.0f));
    // With extent 102.4 a texel is 204.8 / 2048 = 0.1 units, so a centre at x = 3.27 snaps down to
    // 3.2.
    const float texel = 2.0f * extent / static_cast<float>(Size);
    inLight.x = std::floor(inLight.x / texel) * texel;
    inLight.y = std::floor(inLight.y / texel) * texel;
    const glm::mat4 projection =
        glm::orthoLH_NO(inLight.x - extent, inLight.x + extent, inLight.y - extent, inLight.y + extent,
                        inLight.z - DepthReach, inLight.z + DepthReach);
    _lightViewProjection = projection * lightView;
    // Halving and then adding 0.5 takes clip space to texture space on all three axes: -1 becomes
    // 0, 0 becomes 0.5 and 1 stays 1.
    const glm::mat4 toTexture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    _worldToShadow = toTexture * _lightViewProjection;

    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, Size, Size);
    glEnable(GL_DEPTH_TEST);
    // glClear obeys the depth mask, so writes must be on before the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);  // keeps lit faces from shadowing themselves
    _program.Use();
    _program.Set("uLightViewProjection", _lightViewProjection);
}

void GlShadowMap::Draw(const GlGeometry& geometry, const glm::mat4& toWorld) {
    _program.Set("uModel", toWorld);
    geometry.Draw();
}

// The map's framebuffer and its viewport of Size by Size remain set, so the next pass needs its
// own viewport as well as its own target.
void GlShadowMap::End() {
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace Engine

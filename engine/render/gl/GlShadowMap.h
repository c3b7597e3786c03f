#pragma once

#include <GLES3/gl3.h>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/gl/GlProgram.h"

namespace Engine {

class Camera;
class GlGeometry;
class Light;

/// The sun's shadow map: the depth of everything seen from the light, in an orthographic box that
/// covers `shadowDistance` metres of the view ahead of the camera and follows it in whole texels
/// (so shadow edges do not crawl as the camera moves).
class GlShadowMap {
public:
    static constexpr int Size = 2048;

    GlShadowMap();
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    /// Binds the depth target and the depth program and places the light's box for this frame.
    void Begin(const Light& light, const Camera& camera);
    /// Draws one piece of geometry into the map.
    void Draw(const GlGeometry& geometry, const glm::mat4& toWorld);
    /// Ends the pass; the caller binds its own target next.
    void End();

    /// World to the map's texture coordinates and depth (0..1).
    const glm::mat4& WorldToShadow() const { return _worldToShadow; }
    const glm::mat4& LightViewProjection() const { return _lightViewProjection; }
    GLuint DepthTexture() const { return _depth; }

private:
    GlProgram _program;
    GLuint _framebuffer = 0;
    GLuint _depth = 0;
    glm::mat4 _lightViewProjection{1.0f};
    glm::mat4 _worldToShadow{1.0f};
};

}  // namespace Engine

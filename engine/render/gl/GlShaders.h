#pragma once

#include <string_view>

namespace Engine::GlShaders {

/// Meshes, batches and particles: world position and colour per vertex; the model matrix and
/// material colour per draw.
inline constexpr const char* SceneVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform vec4 uColor;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = aColor * uColor;
    gl_Position = uViewProjection * world;
}
)";

/// Lit surfaces take one normal per triangle from the screen-space slopes of the world position:
/// the flat, low-poly look whatever normals the mesh carries. The slopes' cross product points one
/// way or the other with the screen's orientation, so it is turned to face the viewer: towards the
/// camera's position in perspective, against its view direction in orthographic projection (there
/// the camera's object can sit anywhere along the sight lines, even below the ground it shows, as
/// the isometric follow camera at the car does). Fog by distance to the camera, for lit and unlit
/// alike. Last, `finish` (defined by the replacement shader the camera asks for, see
/// SceneFinish) turns the surface's colour into what the screen shows.
inline constexpr const char* SceneFragmentBody = R"(
in vec3 vWorld;
in vec4 vColor;
uniform int uLit;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform int uOrthographic;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uShadows;
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uWorldToShadow;
uniform float uShadowStrength;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParameters;
out vec4 fragColor;
void main() {
    vec3 color = vColor.rgb;
    vec3 toCamera = uCameraPosition - vWorld;
    if (uLit == 1) {
        vec3 normal = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
        vec3 toViewer = uOrthographic == 1 ? -uCameraForward : toCamera;
        if (dot(normal, toViewer) < 0.0) normal = -normal;
        float direct = max(dot(normal, -uLightDirection), 0.0);
        if (uShadows == 1 && direct > 0.0) {
            vec3 shadow = (uWorldToShadow * vec4(vWorld, 1.0)).xyz;
            if (all(greaterThan(shadow, vec3(0.0))) && all(lessThan(shadow, vec3(1.0))))
                direct *= 1.0 - uShadowStrength * (1.0 - texture(uShadowMap, shadow));
        }
        color *= uAmbient + uLightColor * direct;
    }
    float distance = length(toCamera);
    float visibility = 1.0;
    if (uFogMode == 1) {
        visibility = clamp((uFogParameters.y - distance) / max(uFogParameters.y - uFogParameters.x, 1e-3), 0.0, 1.0);
    } else if (uFogMode == 2) {
        visibility = exp(-uFogParameters.z * distance);
    } else if (uFogMode == 3) {
        float x = uFogParameters.z * distance;
        visibility = exp(-x * x);
    }
    fragColor = vec4(finish(mix(uFogColor, color, visibility)), vColor.a);
}
)";

/// What comes before SceneFragmentBody: the version and the precision.
inline constexpr const char* SceneFragmentHead = "#version 300 es\nprecision highp float;\n";

/// The surfaces' own look.
inline constexpr const char* StandardFinish = "vec3 finish(vec3 color) { return color; }\n";

/// An old tube's look: every third row of pixels darker, the two between a touch brighter, so the
/// average brightness stays about the same.
inline constexpr const char* ScanlinesFinish = R"(
vec3 finish(vec3 color) {
    float shade = mod(gl_FragCoord.y, 3.0) < 1.0 ? 0.9 : 1.04;
    return color * shade;
}
)";

/// The replacement shaders a camera can ask for by name ("" is the surfaces' own look): the
/// `finish` function of each; null for a name the renderer does not have.
inline const char* SceneFinish(std::string_view name) {
    if (name.empty() || name == "Standard") return StandardFinish;
    if (name == "Scanlines") return ScanlinesFinish;
    return nullptr;
}

/// Canvas quads: pixel positions with (0, 0) at the bottom left, texture times vertex colour.
inline constexpr const char* UiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* UiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

/// One triangle that covers the screen, from the vertex id alone.
inline constexpr const char* FullScreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

/// The tint multiplies the image, blended in by its strength; then the channel mix (the weighted
/// sum of the channels in each); then the mix toward grey.
inline constexpr const char* ScreenEffectsFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uImage;
uniform vec4 uTint;
uniform float uTintStrength;
uniform vec3 uChannelWeights;
uniform float uChannelMix;
uniform float uGrayscale;
out vec4 fragColor;
void main() {
    vec3 color = texture(uImage, vUv).rgb;
    color = mix(color, color * uTint.rgb, uTintStrength);
    color = mix(color, vec3(dot(color, uChannelWeights)), uChannelMix);
    float grey = dot(color, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(color, vec3(grey), uGrayscale), 1.0);
}
)";

}  // namespace Engine::GlShaders

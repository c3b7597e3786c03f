#pragma once

#include <string>
#include <string_view>

namespace Engine::GlShaders {

/// Meshes, batches and particles: world position, colour and the normal of its triangle per vertex
/// (every triangle has vertices of its own); the model matrix, its normal matrix and the material
/// colour per draw. FOG (0: none, else the fog mode) and SHADOWS are defined before this text.
///
/// Lit surfaces are lit here, once a triangle: the flat, low-poly look whatever normals the mesh
/// carries. The triangle's normal is turned to face the viewer: towards the camera's position in
/// perspective (every point of the triangle's plane lies on the same side of it, so any vertex
/// tells), against its view direction in orthographic projection (there the camera's object can
/// sit anywhere along the sight lines, even below the ground it shows, as the isometric follow
/// camera at the car does). The three vertices of a triangle get the same light, so the colour
/// the fragments receive is what lighting each fragment gave, for a fraction of the work: on a
/// software rasteriser the fragments are most of a frame.
inline constexpr const char* SceneVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform int uOrthographic;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
#if FOG
out vec3 vWorld;
#endif
#if SHADOWS
uniform mat4 uWorldToShadow;
out vec3 vAmbient;
out vec3 vDirect;
out vec3 vShadow;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec4 color = aColor * uColor;
    vec3 ambient = vec3(1.0);
    vec3 direct = vec3(0.0);
    if (uLit == 1) {
        vec3 normal = uNormalMatrix * aNormal;
        normal = dot(normal, normal) > 0.0 ? normalize(normal) : vec3(0.0, 1.0, 0.0);
        vec3 toViewer = uOrthographic == 1 ? -uCameraForward : uCameraPosition - world.xyz;
        if (dot(normal, toViewer) < 0.0) normal = -normal;
        ambient = uAmbient;
        direct = uLightColor * max(dot(normal, -uLightDirection), 0.0);
    }
#if SHADOWS
    vAmbient = ambient;
    vDirect = direct;
    vShadow = (uWorldToShadow * world).xyz;
#else
    color.rgb *= ambient + direct;
#endif
    vColor = color;
#if FOG
    vWorld = world.xyz;
#endif
    gl_Position = uViewProjection * world;
}
)";

/// The lit colour, darkened where the shadow map says the sun is hidden (SHADOWS), fogged by the
/// distance to the camera (FOG: 1 linear from start to end, 2 exponential, 3 exponential squared).
/// Then `finish` (defined by the replacement shader the camera asks for, see SceneFinish) turns
/// the surface's colour into what the screen shows, and (EFFECTS) the camera's screen effects, one
/// matrix (ScreenEffects::ColourMatrix), change it as they would the finished image: the colour is
/// first clamped as the image would have stored it, and blending, being linear too, gives what the
/// matrix over the blended image would.
inline constexpr const char* SceneFragmentBody = R"(
in vec4 vColor;
#if SHADOWS
in vec3 vAmbient;
in vec3 vDirect;
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
#endif
#if FOG
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFogParameters;
#endif
#if EFFECTS
uniform mat3 uScreenEffects;
#endif
out vec4 fragColor;
void main() {
    vec3 color = vColor.rgb;
#if SHADOWS
    float sunlit = 1.0;
    if (all(greaterThan(vShadow, vec3(0.0))) && all(lessThan(vShadow, vec3(1.0))))
        sunlit = 1.0 - uShadowStrength * (1.0 - texture(uShadowMap, vShadow));
    color *= vAmbient + vDirect * sunlit;
#endif
#if FOG
    float distance = length(uCameraPosition - vWorld);
#if FOG == 1
    float visibility = clamp((uFogParameters.y - distance) / max(uFogParameters.y - uFogParameters.x, 1e-3), 0.0, 1.0);
#elif FOG == 2
    float visibility = exp(-uFogParameters.z * distance);
#else
    float x = uFogParameters.z * distance;
    float visibility = exp(-x * x);
#endif
    color = mix(uFogColor, color, visibility);
#endif
    color = finish(color);
#if EFFECTS
    color = uScreenEffects * clamp(color, 0.0, 1.0);
#endif
    fragColor = vec4(color, vColor.a);
}
)";

/// What comes before either scene shader's body: the version and the variant's choices (the
/// fragment shader then takes SceneFragmentPrecision and the `finish` function).
inline std::string SceneHead(int fog, bool shadows, bool effects) {
    return "#version 300 es\n#define FOG " + std::to_string(fog) + "\n#define SHADOWS " +
           (shadows ? "1" : "0") + "\n#define EFFECTS " + (effects ? "1" : "0") + "\n";
}
inline constexpr const char* SceneFragmentPrecision = "precision highp float;\n";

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

/// Solid canvas quads, the same vertex shader: what the white texel times the vertex colour gives,
/// without reading it (on a software rasteriser a texture read is much of a blended pixel's cost).
inline constexpr const char* UiSolidFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

/// Outlined glyphs (UiDrawKind::OutlinedGlyphs): the canvas quad's attributes and the outline's.
inline constexpr const char* UiOutlinedVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutlineColor;
layout(location = 4) in vec2 aOutlineOffset;
layout(location = 5) in vec4 aGlyphBox;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutlineColor;
flat out vec2 vOutlineOffset;
flat out vec4 vGlyphBox;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutlineColor = aOutlineColor;
    vOutlineOffset = aOutlineOffset;
    vGlyphBox = aGlyphBox;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

/// What drawing the four diagonal copies in the outline colour and then the glyph over them, each
/// alpha blended, leaves: the copies together cover 1 - (1 - a c1)(1 - a c2)(1 - a c3)(1 - a c4)
/// (a: the outline colour's alpha, c: a copy's coverage), and the glyph goes over that. The
/// coverage outside the glyph's rectangle of the atlas is none, as it was outside its quad (where a
/// copy's edge falls exactly on pixel centres, half a pixel off, that row may take or miss half of
/// the glyph's edge texels where the copy's own quad did the other).
inline constexpr const char* UiOutlinedFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutlineColor;
flat in vec2 vOutlineOffset;
flat in vec4 vGlyphBox;
uniform sampler2D uTexture;
out vec4 fragColor;
float coverage(vec2 uv) {
    vec2 inside = step(vGlyphBox.xy, uv) * step(uv, vGlyphBox.zw);
    return texture(uTexture, uv).a * inside.x * inside.y;
}
void main() {
    vec2 offset = vOutlineOffset;
    float a = vOutlineColor.a;
    float bare = (1.0 - a * coverage(vUv + offset)) * (1.0 - a * coverage(vUv - offset)) *
                 (1.0 - a * coverage(vUv + vec2(offset.x, -offset.y))) *
                 (1.0 - a * coverage(vUv + vec2(-offset.x, offset.y)));
    float glyph = vColor.a * coverage(vUv);
    float outline = (1.0 - bare) * (1.0 - glyph);
    float alpha = glyph + outline;
    vec3 color = alpha > 0.0 ? (vColor.rgb * glyph + vOutlineColor.rgb * outline) / alpha : vec3(0.0);
    fragColor = vec4(color, alpha);
}
)";

}  // namespace Engine::GlShaders

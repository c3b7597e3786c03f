/*
 * Draws a frame of the scene into framebuffer 0, then the canvas lists, then saves queued
 * screenshots. Render drives it: PrepareScene sorts the renderers, updates the static batch and
 * fills the shadow map, and DrawScene draws batches, opaque, transparent and particle geometry in
 * that order. The frame's choices live in members (_fogMode, _shadowsDrawn, _screenEffects) that
 * select shader variants, so they must be settled before ScenePrograms runs. UseSceneProgram then
 * switches between the frame's clear and fogged programs from draw to draw and fills in the
 * frame's uniforms once per program.
 */
#include "engine/render/gl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenEffects.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/PngFile.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {
namespace {

// Unused GL copies of meshes and images are dropped this often (frames).
constexpr int PurgeInterval = 300;

// Returns a reference to `fallback` itself when the renderer has no material, so the caller's
// fallback must outlive the result.
const Material& MaterialOf(const MeshRenderer& renderer, const Material& fallback) {
    const Material* material = renderer.sharedMaterial();
    return material ? *material : fallback;
}

bool IsTransparent(const Material& material) {
    return material.color.a < 0.999f;
}

Light* FindSun(Runtime& runtime) {
    for (GameObject* root : runtime.RootObjects()) {
        for (Light* light : root->GetComponentsInChildren<Light>()) {
            if (light->Enabled()) return light;
        }
    }
    return nullptr;
}

// The order of the pieces matters: `#version` has to come first, the float precision must precede
// `finish`, which uses floats, and `finish` must be defined before the body that calls it. Both
// stages share one head so that their varyings match.
std::unique_ptr<GlProgram> MakeSceneProgram(const char* finish, int fog, bool shadows, bool effects) {
    const std::string head = GlShaders::SceneHead(fog, shadows, effects);
    const std::string vertex = head + GlShaders::SceneVertexBody;
    const std::string fragment =
        head + GlShaders::SceneFragmentPrecision + finish + GlShaders::SceneFragmentBody;
    return std::make_unique<GlProgram>(vertex.c_str(), fragment.c_str());
}

/// The farthest any point of the box is from `eye`.
float FarthestDistance(const Bounds& bounds, const glm::vec3& eye) {
    // Adding the extents to the centre's offset on each axis gives the far corner. With the eye at
    // the origin, centre (2, 0, -3) and extents (1, 0, 1) give (3, 0, 4), a distance of 5.
    const glm::vec3 away = glm::abs(bounds.center - eye) + bounds.extents;
    return glm::length(away);
}

}  // namespace

// With the members at their initial values this builds the variant without fog, shadows or
// effects; the others compile in the frame that first needs them.
GlRenderer::GlRenderer(Runtime& runtime) : RenderSystem(runtime) {
    ScenePrograms(GlShaders::StandardFinish);  // compiled before the first frame needs them
}

GlRenderer::SceneVariants& GlRenderer::ScenePrograms(const char* finish) {
    // Keyed by the pointer, not the text, so `finish` must be one of the shader constants. The map
    // never moves its entries, which keeps the pointer DrawScene stores in _variants valid when
    // other finishes are added.
    SceneVariants& variants = _scenePrograms[finish];
    const int fog = _fogMode;
    const bool shadows = _shadowsDrawn;
    const bool effects = _screenEffects.has_value();
    std::unique_ptr<GlProgram>& clear = variants.clear[shadows][effects];
    if (!clear) clear = MakeSceneProgram(finish, 0, shadows, effects);
    if (fog && !variants.fogged[fog - 1][shadows][effects])
        variants.fogged[fog - 1][shadows][effects] = MakeSceneProgram(finish, fog, shadows, effects);
    return variants;
}

const char* GlRenderer::FinishFor(const Camera& camera) {
    const std::string& name = camera.replacementShader;
    if (const char* finish = GlShaders::SceneFinish(name)) return finish;
    if (_unknownShaders.insert(name).second)
        Log::Warning("the renderer has no replacement shader \"" + name + "\"; drawing the surfaces' own");
    return GlShaders::StandardFinish;
}

// With a clear distance of 20, a box reaching to 19.5 gives 19.695 and stays clear, while one
// reaching to 19.9 gives 20.099 and is fogged. With no fog this is true as well; UseSceneProgram
// checks _fogMode itself.
bool GlRenderer::FogReaches(float farthest) const {
    // Linear fog leaves everything nearer than its start exactly as it is (and exponential fog
    // reaches every distance); a little margin covers the shader's own rounding of the distance.
    return _fogMode != static_cast<int>(FogMode::Linear) || farthest * 1.01f >= _fogClearDistance;
}

void GlRenderer::UseSceneProgram(bool fogged) {
    const SceneVariants& variants = *_variants;
    const bool effects = _screenEffects.has_value();
    GlProgram* program = fogged && _fogMode ? variants.fogged[_fogMode - 1][_shadowsDrawn][effects].get()
                                            : variants.clear[_shadowsDrawn][effects].get();
    // DrawScene resets _drawProgram to null, so the first draw of a frame binds its program even
    // if the last frame ended with the same one.
    if (program == _drawProgram) return;
    _drawProgram = program;
    _drawProgram->Use();
    // Uniforms stay in their program object across switches, so each program needs the frame's
    // values only once per frame, however often near and far objects alternate. SetFrameUniforms
    // writes to _drawProgram, which therefore has to be set first.
    if (std::find(_programsSet.begin(), _programsSet.end(), program) != _programsSet.end()) return;
    _programsSet.push_back(program);
    SetFrameUniforms();
}

void GlRenderer::SetTargetSize(glm::ivec2 size) {
    _targetSize = glm::max(size, glm::ivec2(1));
    SizeCameras();
}

void GlRenderer::SizeCameras() {
    for (GameObject* root : SceneRuntime().RootObjects()) {
        for (Camera* camera : root->GetComponentsInChildren<Camera>(true))
            camera->SetPixelSize(_targetSize.x, _targetSize.y);
    }
}

void GlRenderer::Render() {
    _drawCalls = 0;
    // Repeated each frame so that cameras created since the last SetTargetSize get the size too,
    // also while drawing is off.
    SizeCameras();
    if (!_drawing) return;
    Runtime& runtime = SceneRuntime();
    Camera* camera = Camera::Main(runtime);
    // The free view borrows the main camera for the drawing and gives its pose back after.
    std::optional<ViewPose> cameraPose;
    if (camera && _viewOverride) {
        Transform& view = camera->transform();
        // The local pose is saved though a world pose is set: writing the local values back
        // restores the camera exactly, whatever its parent.
        cameraPose = ViewPose{view.LocalPosition(), view.LocalRotation(), camera->orthographicSize};
        view.SetPositionAndRotation(_viewOverride->position, _viewOverride->rotation);
        if (_viewOverride->orthographicSize > 0) camera->orthographicSize = _viewOverride->orthographicSize;
    }
    const RenderSettings* current = RenderSettings::Current(runtime);
    const RenderSettings& settings = current ? *current : _defaultSettings;
    ScreenEffects* effects = camera ? camera->gameObject().GetComponent<ScreenEffects>() : nullptr;
    _screenEffects.reset();
    if (effects && effects->Enabled() && effects->AnyActive()) _screenEffects = effects->ColourMatrix();

    if (camera) PrepareScene(*camera);  // the shadow map first: it has its own target
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _targetSize.x, _targetSize.y);
    const glm::vec4 sky = current || !camera ? settings.skyColor : camera->backgroundColor;
    glm::vec3 shownSky = sky;
    // glClear bypasses the shaders, so the effects are applied to the sky here, with the same
    // clamp first as in the fragment shader.
    if (_screenEffects) shownSky = *_screenEffects * glm::clamp(shownSky, 0.0f, 1.0f);
    glClearColor(shownSky.r, shownSky.g, shownSky.b, 1.0f);
    // glClear obeys the depth mask: with writes off the old depths would stay and hide new
    // geometry.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) DrawScene(*camera, settings);
    if (_ui) _drawCalls += _uiDrawer.Draw(*_ui, _targetSize);
    if (_overlay) _drawCalls += _uiDrawer.Draw(*_overlay, _targetSize);
    WriteScreenshots();
    if (cameraPose) {
        camera->transform().SetLocalPosition(cameraPose->position);
        camera->transform().SetLocalRotation(cameraPose->rotation);
        camera->orthographicSize = cameraPose->orthographicSize;
    }

    if (++_framesSincePurge >= PurgeInterval) {
        _meshes.Purge();
        _uiDrawer.Purge();
        _framesSincePurge = 0;
    }
}

void GlRenderer::PrepareScene(const Camera& camera) {
    for (MeshRenderer* renderer : Scene().meshRenderers) renderer->RefreshBounds();
    SplitRenderers();
    _staticBatch.Update(_split.statics);
    _sun = FindSun(SceneRuntime());
    _shadowsDrawn = _sun && _sun->shadows && _sun->shadowStrength > 0.0f;
    if (_shadowsDrawn) DrawShadowMap(*_sun, camera);
}

void GlRenderer::DrawShadowMap(const Light& sun, const Camera& camera) {
    if (!_shadowMap) _shadowMap = std::make_unique<GlShadowMap>();
    _shadowMap->Begin(sun, camera);
    // Culled against the light's volume rather than the camera's view, since an object off screen
    // can still throw its shadow into the picture.
    const FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(_shadowMap->LightViewProjection());
    for (const GlStaticBatch::Piece* batch : {&_staticBatch.Lit(), &_staticBatch.Unlit()}) {
        if (batch->geometry.IndexCount() == 0) continue;
        _shadowMap->Draw(batch->geometry, glm::mat4(1.0f));
        ++_drawCalls;
    }
    for (MeshRenderer* renderer : _split.opaque) {
        if (!GeometryUtility::TestPlanesAABB(planes, renderer->WorldBounds())) continue;
        if (const GlGeometry* geometry = _meshes.Get(*renderer->MeshSlot())) {
            _shadowMap->Draw(*geometry, renderer->transform().LocalToWorldMatrix());
            ++_drawCalls;
        }
    }
    _shadowMap->End();
}

void GlRenderer::DrawScene(const Camera& camera, const RenderSettings& settings) {
    const Split& split = _split;
    _frameCamera = &camera;
    _frameSettings = &settings;
    // Clamped to 1 to 3 because it indexes fogged[_fogMode - 1], which has three entries.
    _fogMode = settings.fog ? glm::clamp(static_cast<int>(settings.fogMode), 1, 3) : 0;
    // Normally the fog's start: start 20 and end 100 give 100 - 80 = 20. With start and end both
    // 50 it is 49.999, matching the shader's own 1e-3 floor, so that the clear and fogged variants
    // agree where they meet.
    _fogClearDistance =
        settings.fogEndDistance - std::max(settings.fogEndDistance - settings.fogStartDistance, 1e-3f);
    _variants = &ScenePrograms(FinishFor(camera));
    _drawProgram = nullptr;
    _programsSet.clear();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes are wound clockwise seen from the front (in the left-handed frame, and so on the
    // screen too): back faces are skipped, which halves the triangles a closed mesh costs.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    const glm::vec3 eye = camera.transform().Position();
    for (const GlStaticBatch::Piece* batch : {&_staticBatch.Lit(), &_staticBatch.Unlit()}) {
        if (batch->geometry.IndexCount() == 0) continue;
        UseSceneProgram(FogReaches(FarthestDistance(batch->bounds, eye)));
        DrawBatch(batch->geometry, batch == &_staticBatch.Lit());
    }
    const FrustumPlanes planes = camera.CalculateFrustumPlanes();
    DrawEach(split.opaque, planes);

    glEnable(GL_BLEND);
    // Alpha has its own factors so the framebuffer stays opaque: 0.5 over 1 gives 0.5 + 1 * 0.5 =
    // 1, where SRC_ALPHA would leave 0.75 and make screenshots partly see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones in front, but write no depth, so they can't
    // cut out what is drawn behind them later.
    glDepthMask(GL_FALSE);
    DrawEach(split.transparent, planes);
    glDisable(GL_CULL_FACE);  // particle squares and everything drawn after them face any way
    DrawParticles(camera);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::SetFrameUniforms() {
    const Camera& camera = *_frameCamera;
    const RenderSettings& settings = *_frameSettings;
    _drawProgram->Set("uViewProjection", camera.ViewProjectionMatrix());
    _drawProgram->Set("uCameraPosition", camera.transform().Position());
    _drawProgram->Set("uCameraForward", camera.transform().Forward());
    _drawProgram->Set("uOrthographic", camera.orthographic ? 1 : 0);
    const Light* sun = _sun;
    if (_shadowsDrawn) {
        _drawProgram->Set("uShadowMap", 1);
        _drawProgram->Set("uWorldToShadow", _shadowMap->WorldToShadow());
        _drawProgram->Set("uShadowStrength", glm::clamp(sun->shadowStrength, 0.0f, 1.0f));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, _shadowMap->DepthTexture());
        glActiveTexture(GL_TEXTURE0);
    }
    _drawProgram->Set("uLightDirection", sun ? glm::normalize(sun->Direction()) : glm::vec3(0, -1, 0));
    _drawProgram->Set("uLightColor", sun ? glm::vec3(sun->color) * sun->intensity : glm::vec3(0.0f));
    _drawProgram->Set("uAmbient", glm::vec3(settings.ambientLight));
    _drawProgram->Set("uFogColor", glm::vec3(settings.fogColor));
    _drawProgram->Set("uFogParameters",
                      glm::vec3(settings.fogStartDistance, settings.fogEndDistance, settings.fogDensity));
    if (_screenEffects) _drawProgram->Set("uScreenEffects", *_screenEffects);
}

void GlRenderer::SplitRenderers() {
    const Material fallback;
    Split& split = _split;
    split = {};
    for (MeshRenderer* renderer : Scene().meshRenderers) {
        // Later passes dereference MeshSlot() unchecked, relying on renderers without a mesh being
        // dropped here.
        if (!renderer->DrawnMesh()) continue;
        const Material& material = MaterialOf(*renderer, fallback);
        // Transparency is tested before the static flag, so a static pane of glass with alpha 0.4
        // goes to the blended pass and not into the opaque batch.
        if (IsTransparent(material))
            split.transparent.push_back(renderer);
        else if (renderer->gameObject().IsStatic())
            split.statics.push_back(renderer);
        else
            split.opaque.push_back(renderer);
    }
}

void GlRenderer::DrawBatch(const GlGeometry& geometry, bool lit) {
    if (geometry.IndexCount() == 0) return;
    // Batch and particle vertices are already in world space, so the matrices are identity. All
    // four values are set because the program may still hold the previous object's.
    _drawProgram->Set("uModel", glm::mat4(1.0f));
    _drawProgram->Set("uNormalMatrix", glm::mat3(1.0f));
    _drawProgram->Set("uColor", glm::vec4(1.0f));
    _drawProgram->Set("uLit", lit ? 1 : 0);
    geometry.Draw();
    ++_drawCalls;
}

void GlRenderer::DrawEach(const std::vector<MeshRenderer*>& renderers, const FrustumPlanes& planes) {
    const Material fallback;
    const glm::vec3 eye = _frameCamera->transform().Position();
    for (MeshRenderer* renderer : renderers) {
        const Bounds& bounds = renderer->WorldBounds();
        if (!GeometryUtility::TestPlanesAABB(planes, bounds)) continue;
        const GlGeometry* geometry = _meshes.Get(*renderer->MeshSlot());
        if (!geometry) continue;
        const Material& material = MaterialOf(*renderer, fallback);
        UseSceneProgram(FogReaches(FarthestDistance(bounds, eye)));
        const glm::mat4 toWorld = renderer->transform().LocalToWorldMatrix();
        _drawProgram->Set("uModel", toWorld);
        // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
        // turns normal (1, 1, 0) into (0.5, 1, 0), still at right angles to the stretched edge (2,
        // -1, 0). The shader normalises the length.
        _drawProgram->Set("uNormalMatrix", glm::inverseTranspose(glm::mat3(toWorld)));
        _drawProgram->Set("uColor", material.color);
        _drawProgram->Set("uLit", material.kind == MaterialKind::Lit ? 1 : 0);
        geometry->Draw();
        ++_drawCalls;
    }
}

void GlRenderer::DrawParticles(const Camera& camera) {
    std::vector<SceneVertex> vertices;
    std::vector<uint32_t> indices;
    const glm::vec3 right = camera.transform().Right();
    const glm::vec3 up = camera.transform().Up();
    const glm::vec3 eye = camera.transform().Position();
    float farthest = 0;
    for (const ParticleSystem* system : Scene().particleSystems) {
        const glm::vec4 tint = system->material ? system->material->color : glm::vec4(1.0f);
        for (const Particle& particle : system->Particles()) {
            const glm::vec3 halfRight = right * (particle.size * 0.5f);
            const glm::vec3 halfUp = up * (particle.size * 0.5f);
            const glm::vec4 color = particle.color * tint;
            farthest = std::max(farthest, glm::distance(particle.position, eye) + particle.size);
            const auto base = static_cast<uint32_t>(vertices.size());
            vertices.push_back({particle.position - halfRight - halfUp, color});
            vertices.push_back({particle.position + halfRight - halfUp, color});
            vertices.push_back({particle.position + halfRight + halfUp, color});
            vertices.push_back({particle.position - halfRight + halfUp, color});
            // Two triangles share the diagonal; the second particle has base 4 and gets 4, 5, 6
            // and 4, 6, 7.
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    if (indices.empty()) return;
    _particles.Upload(vertices, indices, true);
    UseSceneProgram(FogReaches(farthest));
    DrawBatch(_particles, false);
}

void GlRenderer::CaptureScreenshot(const std::filesystem::path& path) {
    _screenshots.push_back(ScreenshotTarget(path));
}

void GlRenderer::WriteScreenshots() {
    if (_screenshots.empty()) return;
    // Reading back makes the CPU wait for the GPU, so it happens once for all paths and not at all
    // when none is queued.
    const Image frame = ReadPixels();
    for (const std::filesystem::path& path : _screenshots) {
        std::string error;
        if (PngFile::Write(frame, path, error))
            Log::Info("screenshot saved to " + path.string());
        else
            Log::Warning(error);
    }
    // Failed writes are logged and dropped too, not retried next frame.
    _screenshots.clear();
}

Image GlRenderer::ReadPixels() const {
    Image image(_targetSize.x, _targetSize.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows are packed without padding, as width * 4 bytes each: 1280 x 720 fills 3,686,400 bytes,
    // which Pixels() must have room for.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _targetSize.x, _targetSize.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    image.MarkChanged();
    return image;
}

}  // namespace Engine

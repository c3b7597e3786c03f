#pragma once

#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Image.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlGeometry.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlScreenPass.h"
#include "engine/render/gl/GlShadowMap.h"
#include "engine/render/gl/GlStaticBatch.h"
#include "engine/render/gl/GlUiDrawer.h"

namespace Engine {

class Camera;
struct UiDrawList;

/// Draws the live scene with OpenGL ES 3.0 into the current context's framebuffer, once a frame
/// in the render moment: the sky colour of the world's RenderSettings (else the camera's
/// background), every visible MeshRenderer from the main camera (static scenery batched into two
/// draw calls, the rest one call each) lit by the first Light (with a shadow map when it asks
/// for shadows), the particles in one call, all through the camera's replacement shader when it
/// names one, then the main camera's ScreenEffects passes, then the canvas draw list. Simulation is the
/// RenderSystem's, so the windowed game and headless runs agree. Needs a current GL ES 3.0 context for its
/// whole life.
class GlRenderer : public RenderSystem {
public:
    explicit GlRenderer(Runtime& runtime);

    /// The drawable's size in pixels; every camera gets it as its pixel size.
    void SetTargetSize(glm::ivec2 size);
    glm::ivec2 TargetSize() const { return _targetSize; }
    /// What the canvases drew this frame, drawn last; null for none. The list must outlive its use.
    void SetUiDrawList(const UiDrawList* list) { _ui = list; }

    void Render() override;
    /// Queued: written at the end of this frame's Render, after the canvas.
    void CaptureScreenshot(const std::filesystem::path& path) override;

    /// The framebuffer as drawn so far (call before the swap), rows from the bottom up.
    Image ReadPixels() const;
    int DrawCallsLastFrame() const { return _drawCalls; }
    int StaticBatchRebuilds() const { return _staticBatch.Rebuilds(); }

private:
    struct Split {
        std::vector<MeshRenderer*> statics;
        std::vector<MeshRenderer*> opaque;
        std::vector<MeshRenderer*> transparent;
    };
    void SizeCameras();
    /// Gathers and sorts this frame's renderers, updates the batch and draws the shadow map.
    void PrepareScene(const Camera& camera);
    void DrawShadowMap(const Light& sun, const Camera& camera);
    void DrawScene(const Camera& camera, const RenderSettings& settings);
    /// The scene program for the camera's replacement shader (made on first use); the standard
    /// one, with a warning once, for a name the renderer does not have.
    GlProgram& SceneProgramFor(const Camera& camera);
    void SetFrameUniforms(const Camera& camera, const RenderSettings& settings);
    void SplitRenderers();
    void DrawEach(const std::vector<MeshRenderer*>& renderers, const FrustumPlanes& planes);
    void DrawParticles(const Camera& camera);
    void DrawBatch(const GlGeometry& geometry, bool lit);
    void WriteScreenshots();

    RenderScene _scene;
    Split _split;
    Light* _sun = nullptr;
    bool _shadowsDrawn = false;
    RenderSettings _defaultSettings;
    GlProgram _sceneProgram;
    std::map<std::string, std::unique_ptr<GlProgram>, std::less<>> _replacementPrograms;
    std::set<std::string, std::less<>> _unknownShaders;  // warned about once each
    GlProgram* _drawProgram = &_sceneProgram;            // this frame's scene program
    GlMeshCache _meshes;
    GlStaticBatch _staticBatch;
    GlGeometry _particles;
    GlUiDrawer _uiDrawer;
    GlScreenPass _screenPass;
    std::unique_ptr<GlShadowMap> _shadowMap;  // made when a light first asks for shadows
    const UiDrawList* _ui = nullptr;
    std::vector<std::filesystem::path> _screenshots;  // asked for, written after this frame's drawing
    glm::ivec2 _targetSize{1280, 720};
    int _drawCalls = 0;
    int _framesSincePurge = 0;
};

}  // namespace Engine

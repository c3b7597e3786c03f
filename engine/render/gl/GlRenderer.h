#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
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
/// names one and the main camera's ScreenEffects (as one colour matrix in the same shaders: no
/// image of the scene is drawn and read again), then the canvas draw list. Simulation is the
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

    /// Drawn over the canvases' list (a viewer's own text); null for none. Must outlive its use.
    void SetOverlayDrawList(const UiDrawList* list) { _overlay = list; }

    /// A free view: the scene is drawn from this world pose (and, for an orthographic camera, this
    /// half height; 0 keeps the camera's) instead of the main camera's, whose own pose and size
    /// (which the game reads: visibility, the listener) are put back at once. None: the main
    /// camera's view.
    struct ViewPose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float orthographicSize = 0;
    };
    void SetViewOverride(std::optional<ViewPose> pose) { _viewOverride = pose; }
    /// Off: the render moment only sizes the cameras and draws nothing (frames played ahead
    /// unseen). On by default.
    void SetDrawing(bool drawing) { _drawing = drawing; }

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
    /// The scene programs of one `finish` function: without fog and with this frame's fog mode,
    /// each without and with shadows, each without and with the screen effects' matrix.
    struct SceneVariants {
        std::unique_ptr<GlProgram> clear[2][2];
        std::unique_ptr<GlProgram> fogged[3][2][2];
    };
    /// The variants of `finish`, those this frame needs compiled (each on first use).
    SceneVariants& ScenePrograms(const char* finish);
    /// The `finish` of the camera's replacement shader; the surfaces' own, with a warning once, for
    /// a name the renderer does not have.
    const char* FinishFor(const Camera& camera);
    /// Whether this frame's fog changes anything as far as `farthest` metres from the camera.
    bool FogReaches(float farthest) const;
    /// Switches to the fogged or the clear variant, giving it the frame's uniforms the first time.
    void UseSceneProgram(bool fogged);
    void SetFrameUniforms();
    void SplitRenderers();
    void DrawEach(const std::vector<MeshRenderer*>& renderers, const FrustumPlanes& planes);
    void DrawParticles(const Camera& camera);
    void DrawBatch(const GlGeometry& geometry, bool lit);
    void WriteScreenshots();

    Split _split;
    Light* _sun = nullptr;
    bool _shadowsDrawn = false;
    RenderSettings _defaultSettings;
    std::map<const char*, SceneVariants> _scenePrograms;  // by `finish` function
    std::set<std::string, std::less<>> _unknownShaders;   // warned about once each
    // This frame's scene drawing: its camera and settings, fog, programs and the one in use.
    const Camera* _frameCamera = nullptr;
    const RenderSettings* _frameSettings = nullptr;
    int _fogMode = 0;                         // 0: none
    std::optional<glm::mat3> _screenEffects;  // the camera's effects this frame, when any are on
    float _fogClearDistance = 0;              // linear fog: nearer than this it changes nothing
    SceneVariants* _variants = nullptr;
    std::vector<const GlProgram*> _programsSet;  // given the frame's uniforms (storage kept)
    GlProgram* _drawProgram = nullptr;
    GlMeshCache _meshes;
    GlStaticBatch _staticBatch;
    GlGeometry _particles;
    GlUiDrawer _uiDrawer;
    std::unique_ptr<GlShadowMap> _shadowMap;  // made when a light first asks for shadows
    const UiDrawList* _ui = nullptr;
    const UiDrawList* _overlay = nullptr;
    std::optional<ViewPose> _viewOverride;
    bool _drawing = true;
    std::vector<std::filesystem::path> _screenshots;  // asked for, written after this frame's drawing
    glm::ivec2 _targetSize{1280, 720};
    int _drawCalls = 0;
    int _framesSincePurge = 0;
};

}  // namespace Engine

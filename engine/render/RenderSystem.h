#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/RuntimeSystem.h"

namespace Engine {

class Component;
class MeshRenderer;
class ParticleSystem;
class Runtime;

/// The scene's renderers and emitters in play (enabled, on active objects), in creation order:
/// each joins when it comes into play and leaves when it goes, so a frame walks these lists and not
/// the scene.
struct RenderScene {
    std::vector<MeshRenderer*> meshRenderers;
    std::vector<ParticleSystem*> particleSystems;

    void Join(Component& component);
    void Leave(Component& component);
};

/// The rendering system as the frame loop sees it. On its own it is the null renderer of headless
/// runs: it simulates the particle systems in the animation moment and keeps mesh renderers'
/// bounds in step with their meshes, so visibility and particle counts are the same with or
/// without a window; it draws nothing. GlRenderer adds the drawing.
class RenderSystem : public RuntimeSystem {
public:
    /// Joins the runtime's frame loop at once, and leaves it when destroyed (before the runtime).
    explicit RenderSystem(Runtime& runtime);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void Animate(float deltaSeconds) override;
    void OnComponentEnabled(Component& component) override { _scene.Join(component); }
    void OnComponentDisabled(Component& component) override { _scene.Leave(component); }

    /// Saves this frame, once drawn, as a PNG file: a relative path lands in the persistent data
    /// folder. Found by game code through Runtime::FindSystem<RenderSystem>(). Without a screen
    /// (headless) nothing is written and a warning says so once.
    virtual void CaptureScreenshot(const std::filesystem::path& path);

protected:
    Runtime& SceneRuntime() const { return _runtime; }
    const RenderScene& Scene() const { return _scene; }

    /// The path a screenshot is written to: relative ones under the persistent folder.
    std::filesystem::path ScreenshotTarget(const std::filesystem::path& path) const;

private:
    Runtime& _runtime;
    RenderScene _scene;
    bool _captureWarned = false;
};

}  // namespace Engine

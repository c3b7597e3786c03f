#pragma once

#include <vector>

#include "engine/core/RuntimeSystem.h"

namespace Engine {

class MeshRenderer;
class ParticleSystem;
class Runtime;

/// The scene's live renderers and emitters, gathered from the live scene in one walk.
struct RenderScene {
    std::vector<MeshRenderer*> meshRenderers;  // enabled, on active objects
    std::vector<ParticleSystem*> particleSystems;

    void Gather(Runtime& runtime);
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

protected:
    Runtime& SceneRuntime() const { return _runtime; }

private:
    Runtime& _runtime;
    RenderScene _scene;
};

}  // namespace Engine

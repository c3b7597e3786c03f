#include "engine/render/RenderSystem.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace Engine {

void RenderScene::Gather(Runtime& runtime) {
    meshRenderers.clear();
    particleSystems.clear();
    for (GameObject* root : runtime.RootObjects()) {
        for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>()) {
            if (renderer->Enabled()) meshRenderers.push_back(renderer);
        }
        for (ParticleSystem* particles : root->GetComponentsInChildren<ParticleSystem>()) {
            if (particles->Enabled()) particleSystems.push_back(particles);
        }
    }
}

RenderSystem::RenderSystem(Runtime& runtime) : _runtime(runtime) {
    _runtime.AddSystem(*this);
}

RenderSystem::~RenderSystem() {
    _runtime.RemoveSystem(*this);
}

void RenderSystem::Animate(float deltaSeconds) {
    _scene.Gather(_runtime);
    for (ParticleSystem* particles : _scene.particleSystems) particles->Simulate(deltaSeconds);
    for (MeshRenderer* renderer : _scene.meshRenderers) renderer->RefreshBounds();
}

void RenderSystem::CaptureScreenshot(const std::filesystem::path& path) {
    if (_captureWarned) return;
    Log::Warning("no screen to capture " + path.string() + " from: running without a window");
    _captureWarned = true;
}

std::filesystem::path RenderSystem::ScreenshotTarget(const std::filesystem::path& path) const {
    if (path.is_absolute() || !_runtime.HasPlatform()) return path;
    return std::filesystem::path(_runtime.Platform().Folders().PersistentFolder()) / path;
}

}  // namespace Engine

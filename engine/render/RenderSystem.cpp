#include "engine/render/RenderSystem.h"

#include "engine/core/Runtime.h"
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

}  // namespace Engine

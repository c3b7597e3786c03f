/*
 * Keeps the lists of mesh renderers and particle systems in play, and advances them each frame
 * without drawing. Components enter and leave the lists through the enable and disable callbacks,
 * and Animate walks what is there at the time. Screenshots get a warning here, while
 * ScreenshotTarget works out the path for derived renderers.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace Engine {

namespace {

template <class T>
void InsertInCreationOrder(std::vector<T*>& list, T* item) {
    // Binary search, which relies on the list being sorted already: with orders 2, 5, 9, an item
    // of order 7 goes in before 9. A component enabled again thus returns to its old place instead
    // of the end.
    auto position = std::upper_bound(list.begin(), list.end(), item, [](const T* a, const T* b) {
        return a->CreationOrder() < b->CreationOrder();
    });
    list.insert(position, item);
}

}  // namespace

void RenderScene::Join(Component& component) {
    // Components of other kinds match neither branch and are ignored.
    if (auto* renderer = component.As<MeshRenderer>())
        InsertInCreationOrder(meshRenderers, renderer);
    else if (auto* particles = component.As<ParticleSystem>())
        InsertInCreationOrder(particleSystems, particles);
}

void RenderScene::Leave(Component& component) {
    if (auto* renderer = component.As<MeshRenderer>())
        std::erase(meshRenderers, renderer);
    else if (auto* particles = component.As<ParticleSystem>())
        std::erase(particleSystems, particles);
}

RenderSystem::RenderSystem(Runtime& runtime) : _runtime(runtime) {
    _runtime.AddSystem(*this);
}

RenderSystem::~RenderSystem() {
    _runtime.RemoveSystem(*this);
}

void RenderSystem::Animate(float deltaSeconds) {
    for (ParticleSystem* particles : _scene.particleSystems) particles->Simulate(deltaSeconds);
    for (MeshRenderer* renderer : _scene.meshRenderers) renderer->RefreshBounds();
}

void RenderSystem::CaptureScreenshot(const std::filesystem::path& path) {
    if (_captureWarned) return;
    Log::Warning("no screen to capture " + path.string() + " from: running without a window");
    _captureWarned = true;
}

std::filesystem::path RenderSystem::ScreenshotTarget(const std::filesystem::path& path) const {
    // Without a platform there is no persistent folder to ask for, so a relative path stays as it
    // is.
    if (path.is_absolute() || !_runtime.HasPlatform()) return path;
    return std::filesystem::path(_runtime.Platform().Folders().PersistentFolder()) / path;
}

}  // namespace Engine

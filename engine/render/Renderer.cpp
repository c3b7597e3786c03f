#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Engine {

Bounds Renderer::WorldBounds() const {
    return Bounds::Transformed(localBounds, transform().LocalToWorldMatrix());
}

bool Renderer::IsVisible() const {
    const Camera* camera = Camera::Main(runtime());
    return camera && IsVisibleFrom(*camera);
}

bool Renderer::IsVisibleFrom(const Camera& camera) const {
    // Enabled and active rather than IsActiveAndEnabled, so the answer does not depend on whether
    // this renderer's OnEnable has run yet within the current call moment.
    if (!Enabled() || !gameObject().ActiveInHierarchy()) return false;
    return GeometryUtility::TestPlanesAABB(camera.CalculateFrustumPlanes(), WorldBounds());
}

}  // namespace Engine

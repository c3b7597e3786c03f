/*
 * Tests visibility by box against frustum, so a renderer may count as visible though none of its
 * geometry is in view.
 */
#include "game/RendererExtensions.h"

#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Renderer.h"

namespace Kestrane::Extensions {

bool RendererExtensions::IsVisibleFrom(const Engine::Renderer& renderer, const Engine::Camera& camera) {
    return Engine::GeometryUtility::TestPlanesAABB(camera.CalculateFrustumPlanes(), renderer.WorldBounds());
}

}  // namespace Kestrane::Extensions

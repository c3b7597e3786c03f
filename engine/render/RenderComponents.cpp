/*
 * Enters the render component types in the registry, pairing each C++ type with the name that
 * scene data uses for it.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenEffects.h"

namespace Engine {

// The strings are the link to the data: a class can be renamed here freely, but a changed string
// no longer matches data written with the old one.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<Renderer>("Renderer");
    registry.Register<MeshFilter>("MeshFilter");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<Light>("Light");
    registry.Register<RenderSettings>("RenderSettings");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<ScreenEffects>("ScreenEffects");
}

}  // namespace Engine

#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace Engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<Renderer>("Renderer");
}

}  // namespace Engine

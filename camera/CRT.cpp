#include "camera/CRT.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

const std::shared_ptr<Engine::Material>& CRT::material() {
    if (!CurrentMaterial) {
        CurrentMaterial = std::make_shared<Engine::Material>();
        CurrentMaterial->name = CurrentShader;
    }
    return CurrentMaterial;
}

void CRT::Start() {
    // For all objects: the engine's replacement has no tag to pick some surfaces out.
    if (Engine::Camera* main = Engine::Camera::Main(runtime())) main->replacementShader = CurrentShader;
}

void CRT::OnDisable() {
    CurrentMaterial.reset();
}

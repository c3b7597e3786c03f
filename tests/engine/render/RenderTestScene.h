#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "tests/support/VectorExpectations.h"

namespace Engine::Testing {

/// A camera at a pose (Euler degrees), 1280x720 pixels, default lens.
inline Camera* AddCamera(Runtime& runtime, const glm::vec3& position, const glm::vec3& euler = {},
                         const std::string& tag = "MainCamera") {
    GameObject* object = runtime.CreateGameObject("Camera");
    object->SetTag(tag);
    object->transform().SetPosition(position);
    object->transform().SetEulerAngles(euler);
    return object->AddComponent<Camera>();
}

/// A renderer with a box of `size` around its object's origin.
inline Renderer* AddRenderer(Runtime& runtime, const glm::vec3& position, const glm::vec3& size = {1, 1, 1}) {
    GameObject* object = runtime.CreateGameObject("Box");
    object->transform().SetPosition(position);
    auto* renderer = object->AddComponent<Renderer>();
    renderer->localBounds = Bounds(glm::vec3(0.0f), size);
    return renderer;
}

}  // namespace Engine::Testing

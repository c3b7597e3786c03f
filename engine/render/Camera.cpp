#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

constexpr const char* MainCameraTag = "MainCamera";

// Enabled rather than IsActiveAndEnabled: while a scene load wakes its objects, an earlier
// component's Awake may ask for the main camera before the camera's own OnEnable has run.
Camera* FirstEnabledCamera(const GameObject& object) {
    for (auto& component : object.Components()) {
        if (component->IsDestroyed()) continue;
        if (auto* camera = component->As<Camera>(); camera && camera->Enabled()) return camera;
    }
    return nullptr;
}

/// The first enabled camera on the object or below it, among active objects, parents first.
Camera* FirstEnabledCameraBelow(const GameObject& object) {
    if (!object.ActiveInHierarchy()) return nullptr;
    if (Camera* camera = FirstEnabledCamera(object)) return camera;
    for (const Transform* child : object.transform().Children()) {
        if (Camera* camera = FirstEnabledCameraBelow(child->gameObject())) return camera;
    }
    return nullptr;
}

glm::vec3 Apply(const glm::mat4& matrix, const glm::vec3& point) {
    glm::vec4 mapped = matrix * glm::vec4(point, 1.0f);
    return glm::vec3(mapped) / mapped.w;
}

}  // namespace

void Camera::SetPixelSize(int width, int height) {
    _pixelWidth = std::max(width, 1);
    _pixelHeight = std::max(height, 1);
}

float Camera::Aspect() const {
    return static_cast<float>(_pixelWidth) / static_cast<float>(_pixelHeight);
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        float halfWidth = orthographicSize * Aspect();
        return glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane,
                               farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    // The inverse of a rigid pose: undo the translation, then the rotation.
    return glm::mat4_cast(glm::conjugate(transform().Rotation())) *
           glm::translate(glm::mat4(1.0f), -transform().Position());
}

glm::mat4 Camera::CameraToWorldMatrix() const {
    return glm::translate(glm::mat4(1.0f), transform().Position()) * glm::mat4_cast(transform().Rotation());
}

glm::mat4 Camera::ViewProjectionMatrix() const {
    return ProjectionMatrix() * WorldToCameraMatrix();
}

FrustumPlanes Camera::CalculateFrustumPlanes() const {
    return GeometryUtility::CalculateFrustumPlanes(ViewProjectionMatrix());
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = WorldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * view;
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {ndc * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreen(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    // The sight line is straight in view space for either projection, and view z grows linearly
    // along it, so the point at the asked depth is a plain interpolation between its two ends.
    auto [nearPoint, farPoint] = ViewSpaceSightLine(viewport);
    float along = (viewport.z - nearPoint.z) / (farPoint.z - nearPoint.z);
    return Apply(CameraToWorldMatrix(), glm::mix(nearPoint, farPoint, along));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewport(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    auto [nearPoint, farPoint] = ViewSpaceSightLine(viewport);
    glm::mat4 toWorld = CameraToWorldMatrix();
    glm::vec3 origin = Apply(toWorld, nearPoint);
    return Ray(origin, Apply(toWorld, farPoint) - origin);
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewport(screen));
}

Camera* Camera::Main(Runtime& runtime) {
    // Asked every frame (visibility): walks the scene without making lists.
    Camera* found = nullptr;
    runtime.AnyObject([&](const GameObject& object) {
        if (object.CompareTag(MainCameraTag) && object.ActiveInHierarchy())
            found = FirstEnabledCamera(object);
        return found != nullptr;
    });
    if (found) return found;
    runtime.AnyObject([&](const GameObject& object) {
        if (!object.transform().Parent()) found = FirstEnabledCameraBelow(object);
        return found != nullptr;
    });
    return found;
}

glm::vec3 Camera::ScreenToViewport(const glm::vec3& screen) const {
    return {screen.x / static_cast<float>(_pixelWidth), screen.y / static_cast<float>(_pixelHeight),
            screen.z};
}

glm::vec3 Camera::ViewportToScreen(const glm::vec3& viewport) const {
    return {viewport.x * static_cast<float>(_pixelWidth), viewport.y * static_cast<float>(_pixelHeight),
            viewport.z};
}

std::pair<glm::vec3, glm::vec3> Camera::ViewSpaceSightLine(const glm::vec3& viewport) const {
    glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    glm::mat4 clipToView = glm::inverse(ProjectionMatrix());
    return {Apply(clipToView, {ndc, -1.0f}), Apply(clipToView, {ndc, 1.0f})};
}

}  // namespace Engine
